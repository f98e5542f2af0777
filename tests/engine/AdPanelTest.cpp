// The placeholder ad panel: top-most, blocking the game's UI while open, counting down on real time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/AdPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class AdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        Screen::SetResolution(1080, 1920);
        // The runtime comes first because the objects and the input are attached to it; TearDown
        // drops it before the global input and screen state is reset.
        rt = std::make_unique<Runtime>();
        Input::Attach(*rt);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // A game canvas with a full-screen button, sorted high, created before the panel.
        GameObject* canvas = GameObject::Create("GameCanvas");
        canvas->AddComponent<Canvas>()->sortingOrder = 1000;
        canvas->AddComponent<GraphicRaycaster>();
        GameObject* b = GameObject::Create("Everything", canvas);
        RectTransform::Of(*b).Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        panel = AdPanel::Create();
        panel->onCountdownEnd = [this] { ++ends; };
        panel->onClose = [this] { ++closes; };
    }
    void TearDown() override {
        rt.reset();
        Input::ResetForTests();
        Screen::ResetForTests();
    }
    void Frames(float seconds) {
        // Runs whole frames of a sixtieth, so the time covered can exceed `seconds` by about a
        // frame.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) rt->Step(1.0f / 60.0f);
    }
    void Click(Vector2 at) {
        Input::Script().Press(at.x, at.y);
        rt->Step(1.0f / 60.0f);
        Input::Script().Release();
        rt->Step(1.0f / 60.0f);
    }
    // Read from the layout, so the tests hold wherever the panel puts its button.
    Vector2 CloseCentre() { return RectTransform::Of(panel->CloseButton()->gameObject()).worldRect().center(); }

    std::unique_ptr<Runtime> rt;
    AdPanel* panel = nullptr;
    int gameClicks = 0, ends = 0, closes = 0;
};

TEST_F(AdPanelTest, WhileOpenThePanelTakesEveryPressAndCountsDownOnRealTime) {
    Click({540, 960});
    EXPECT_EQ(gameClicks, 1) << "a closed panel takes nothing";

    // Game time stands still from here, so only a countdown on real time can move.
    Time::SetTimeScale(0.0f);
    // Three seconds of countdown, with the close button from one second on.
    ASSERT_TRUE(panel->Open(3.0f, 1.0f));
    EXPECT_FALSE(panel->Open(3.0f, 1.0f)) << "one ad at a time";
    // Aimed at the place of the button before it is shown: the press must be swallowed without
    // closing.
    Click(CloseCentre());
    Click({540, 960});
    EXPECT_EQ(gameClicks, 1) << "the game below gets no press while the ad shows";
    EXPECT_EQ(closes, 0) << "the close button is not there yet";

    Frames(1.0f);
    EXPECT_TRUE(panel->IsCloseButtonShown());
    // The two clicks took four frames, so about 1.07 s have gone; the 1.93 s left are shown
    // rounded up.
    EXPECT_EQ(panel->LabelText(), "Ad 2");
    Frames(2.0f);
    EXPECT_EQ(panel->LabelText(), "Ad");
    EXPECT_EQ(ends, 1);
    Frames(1.0f);
    EXPECT_EQ(ends, 1) << "the end is reported once";

    Click(CloseCentre());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->IsOpen());
    // Closing gives the screen back to the game.
    Click({540, 960});
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdPanelTest, ClosedBeforeTheEndReportsNoEnd) {
    // No delay: the button is there by the first frame.
    panel->Open(5.0f, 0.0f);
    rt->Step(1.0f / 60.0f);
    EXPECT_TRUE(panel->IsCloseButtonShown());
    Click(CloseCentre());
    EXPECT_EQ(closes, 1);
    // Passes the five-second mark: closing has to end the countdown, or onCountdownEnd would still
    // come.
    Frames(6.0f);
    EXPECT_EQ(ends, 0);
}

}  // namespace
