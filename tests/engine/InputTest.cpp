// The frame-by-frame input state built from scripted events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Input.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// Events queued through Input::Script() wait until Step applies them, so each test alternates
// between queueing, stepping and reading the state.
class InputTest : public ::testing::Test {
protected:
    // Input is static and outlasts a test, so it is cleared before the Runtime is made and again
    // after it is gone.
    void SetUp() override {
        Input::ResetForTests();
        rt = std::make_unique<Runtime>();
    }
    void TearDown() override {
        rt.reset();
        Input::ResetForTests();
    }
    void Step() { rt->Step(1.0f / 60.0f); }
    std::unique_ptr<Runtime> rt;
};

TEST_F(InputTest, FlagsHoldForTheFrameTheEventIsApplied) {
    Input::Script().Press(10, 20);
    EXPECT_FALSE(Input::GetMouseButton(0));  // applied with the next frame
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().y, 20);
    Step();
    // Down marks the one frame of the press, while GetMouseButton stays true until the release is
    // applied.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Script().Release(30, 40);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 30);

    // Three kinds of event share a frame. The click and the tap show their press now and their
    // release one frame later; the typed text lasts for this frame alone.
    Input::Script().Click(5, 5, 1).KeyTap(KeyCode::Return).Type("hi");
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "hi");
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "");
    // Bad button numbers and keys read as not pressed.
    Input::Script().Press(0, 0, 7).KeyDown(static_cast<KeyCode>(9999));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, TouchPhasesAndTheMouseOfTheFirstFinger) {
    Input::Script().TouchBegin(1, 100, 100);
    Step();
    Input::Script().TouchBegin(2, 500, 500).TouchMove(1, 110, 100);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Finger 1 went from x 100 to 110, so its delta is 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition().x, 110);  // the second finger does not move the mouse
    Input::Script().TouchEnd(2);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // An ended touch stays listed for the frame that reports its end, so the index of finger 1
    // does not change.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // The mouse button follows finger 1, so lifting finger 2 leaves it held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Script().TouchCancel(1);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // One more frame drops the cancelled touch from the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::simulateMouseWithTouches = false;
    Input::Script().TouchBegin(3, 1, 1);
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ANewRuntimeStartsFromNeutralInput) {
    Input::Script().Press(1, 1).KeyDown(KeyCode::A);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Destroys the old Runtime before the new one is built; assigning directly would have both
    // alive for a moment.
    rt.reset();
    rt = std::make_unique<Runtime>();
    Input::Attach();
    // Read without a Step in between, so the old button and key must be gone before the first new
    // frame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Input::Script().Press(2, 2);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
