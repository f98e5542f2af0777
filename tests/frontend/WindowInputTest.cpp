// The window's events reach the game: SDL mouse events press a UI button at its place on screen,
// the mouse SDL makes up from touches does not press twice, minimising pauses, and closing or
// SIGINT end the loop with the application's quit.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "SceneBuilder.h"
#include "SdlEvents.h"
#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace {

// Records the application callbacks; after `raiseAfter` updates (when set) it raises SIGINT.
class Recorder : public engine::Component {
public:
    std::vector<std::string> calls;
    int updates = 0;
    int raiseAfter = 0;
    void Update() override {
        if (++updates == raiseAfter) std::raise(SIGINT);
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    Push(sdlevents::MouseButton(type, x, y, SDL_BUTTON_LEFT, which));
}
void PushFinger(Uint32 type, float x, float y) { Push(sdlevents::Finger(type, 11, x, y, 3)); }
void PushWindowEvent(Uint8 event) { Push(sdlevents::Window(event)); }

class WindowInputTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        recorder = engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    }

    // A button of 300 x 150 reference units above the screen's centre: 100 x 50 window pixels
    // around window point (180, 270) in the 360 x 640 window.
    void AddButton() {
        engine::Canvas* canvas = scenes::RootCanvas("Canvas");
        canvas->gameObject().AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Image* image = scenes::Image(&canvas->gameObject(), {0, 150}, {300, 150}, {1, 1, 1});
        auto* button = image->gameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Frame();  // the window lays the canvas out at the reference size
    }

    Recorder* recorder = nullptr;
    int clicks = 0;
};

TEST_F(WindowInputTest, MouseEventsPressAButtonAtItsPlace) {
    AddButton();
    PushMouse(SDL_MOUSEBUTTONDOWN, 180, 270);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, 185, 275);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Below the button (the window's y grows downward): no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 180, 330);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, 180, 330);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, ATouchPressesOnceThoughSdlAlsoMakesUpAMouse) {
    AddButton();
    PushFinger(SDL_FINGERDOWN, 0.5f, 270.0f / 640.0f);
    PushMouse(SDL_MOUSEBUTTONDOWN, 180, 270, SDL_TOUCH_MOUSEID);
    Frame();
    PushFinger(SDL_FINGERUP, 0.5f, 270.0f / 640.0f);
    PushMouse(SDL_MOUSEBUTTONUP, 180, 270, SDL_TOUCH_MOUSEID);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, MinimisingPausesUntilRestored) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window->PumpEvents(*runtime);
    EXPECT_TRUE(window->minimised());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->PumpEvents(*runtime);
    EXPECT_FALSE(window->minimised());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(WindowInputTest, ClosingEndsTheLoopWithQuit) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window->Run(*runtime);
    EXPECT_TRUE(window->quitRequested());
    EXPECT_EQ(recorder->updates, 0) << "the close came before the first frame";
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowInputTest, SigintEndsTheLoopWithQuit) {
    recorder->raiseAfter = 3;
    window->Run(*runtime);
    EXPECT_EQ(recorder->updates, 3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowInputTest, RunStopsAfterTheFramesAskedFor) {
    window->Run(*runtime, 4);
    EXPECT_EQ(recorder->updates, 4);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"quit"}));
}

}  // namespace
