// The immediate-mode GUI headless: frames driven by the player loop, input from engine::Input.
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ImGuiLayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

using namespace engine;

namespace {

// Gives each test its own Runtime and GUI layer on an 800 x 600 screen. Tests queue input, call
// Step to run a frame, then look at what the drawers recorded in the fixture's members.
class ImGuiLayerTest : public ::testing::Test {
protected:
    // Input and screen are set before the Runtime is built, so its first frame already sees
    // neutral input and the known size. The layer is looked up last, once there is a Runtime to
    // hold it.
    void SetUp() override {
        Input::ResetForTests();
        Screen::SetResolution(800, 600);
        rt = std::make_unique<Runtime>();
        layer = &ImGuiLayer::Require();
    }
    // The Runtime goes first, while the input and screen state it runs on is still in place.
    void TearDown() override {
        rt.reset();
        Input::ResetForTests();
        Screen::ResetForTests();
    }
    void Step() { rt->Step(1.0f / 60.0f); }

    // A window with one button at ImGui (100, 100), 200 x 50, and one text field below it.
    void AddWindow() {
        // The drawer captures the fixture and runs again in each Step, so presses, focusField and
        // text carry results from frame to frame.
        layer->AddDrawer([this] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(800, 600));
            ImGui::Begin("Test", nullptr, ImGuiWindowFlags_NoDecoration);
            ImGui::SetCursorPos(ImVec2(100, 100));
            if (ImGui::Button("Press", ImVec2(200, 50))) ++presses;
            ImGui::SetCursorPos(ImVec2(100, 200));
            ImGui::SetNextItemWidth(300);
            // Asks for focus once. ImGui gives it to the next widget, so the call must come before
            // InputText.
            if (focusField) {
                ImGui::SetKeyboardFocusHere();
                focusField = false;
            }
            ImGui::InputText("##field", text, sizeof text);
            ImGui::End();
        });
    }

    std::unique_ptr<Runtime> rt;
    ImGuiLayer* layer = nullptr;
    int presses = 0;
    bool focusField = false;
    char text[64] = {};
};

TEST_F(ImGuiLayerTest, RequireGivesOneLayerPerScene) {
    EXPECT_EQ(&ImGuiLayer::Require(), layer);
    EXPECT_EQ(ImGuiLayer::Current(), layer);
    Step();
    EXPECT_EQ(layer->framesRendered(), 1);
    ASSERT_NE(layer->drawData(), nullptr);
    // With this off, the next frame leaves no draw data to read.
    layer->keepDrawData = false;
    Step();
    EXPECT_EQ(layer->drawData(), nullptr);
}

TEST_F(ImGuiLayerTest, ScriptedPointerPressesAnImGuiButton) {
    AddWindow();
    // Draws the window once, so the button is there before the pointer arrives.
    Step();
    // Engine coordinates start at the bottom: ImGui's y 125 is 600 - 125.
    Input::Script().Press(200, 600 - 125);
    Step();
    EXPECT_EQ(presses, 0);  // buttons fire on release
    Input::Script().Release();
    Step();
    EXPECT_EQ(presses, 1);
    // A click within one frame is seen as a press, then a release in the next frame.
    Input::Script().Click(200, 600 - 125);
    Step();
    Step();
    EXPECT_EQ(presses, 2);
    // Pressed outside and released over the button: no press.
    Input::Script().Press(700, 50);
    Step();
    Input::Script().Release(200, 600 - 125);
    // The release point (200, 125) is inside the button, which spans x 100 to 300 and y 100 to
    // 150, yet the press began elsewhere.
    Step();
    EXPECT_EQ(presses, 2);
}

TEST_F(ImGuiLayerTest, TypedCharactersAndKeysReachAFocusedField) {
    AddWindow();
    focusField = true;
    // The first frame requests the focus and the second lets it take hold before typing starts.
    Step();
    Step();
    Input::Script().Type("ab");
    Step();
    // Text from the input script and text given straight to the layer end up in the same field, in
    // order.
    layer->AddInputCharacters("cd");
    Step();
    EXPECT_STREQ(text, "abcd");
    Input::Script().KeyTap(KeyCode::Backspace);
    // A tap spans two frames, key down and then key up, and must delete one character, not two.
    Step();
    Step();
    EXPECT_STREQ(text, "abc");
}

TEST_F(ImGuiLayerTest, ThrowingDrawerIsLoggedAndLeavesTheFrameSound) {
    LogCapture log;
    AddWindow();
    // Throws with a window and a style change still open. The layer has to close both, or the good
    // window's later frames would suffer.
    layer->AddDrawer([] {
        ImGui::Begin("Broken");
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.5f);
        throw std::runtime_error("drawer failed");
    });
    for (int i = 0; i < 3; ++i) Step();
    // One error per frame shows that a drawer that throws is kept and run again.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("drawer failed"));
    EXPECT_EQ(layer->framesRendered(), 3);
    // The good window still works.
    Input::Script().Click(200, 600 - 125);
    Step();
    Step();
    EXPECT_EQ(presses, 1);
}

TEST_F(ImGuiLayerTest, DrawersRunByOrderAndCanBeRemoved) {
    std::string calls;
    // Lower order numbers run first, so "a" leads though it was added second; "b" and "c" share 10
    // and keep the order of adding.
    layer->AddDrawer([&] { calls += "b"; }, 10);
    int a = layer->AddDrawer([&] { calls += "a"; }, 0);
    layer->AddDrawer([&] { calls += "c"; }, 10);
    Step();
    EXPECT_EQ(calls, "abc");
    layer->RemoveDrawer(a);
    calls.clear();
    Step();
    EXPECT_EQ(calls, "bc");
    layer->SetEnabled(false);
    calls.clear();
    Step();
    EXPECT_EQ(calls, "");
}

}  // namespace
