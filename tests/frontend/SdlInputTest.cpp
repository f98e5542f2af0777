// SDL events into engine input: the bottom-left origin in drawable pixels, touches with small
// finger ids, and the mouse and touch events SDL makes up from each other left out.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <SDL.h>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "SdlEvents.h"
#include "frontend/SdlInput.h"

using engine::Input;
using engine::KeyCode;
using frontend::SdlInput;
using frontend::WindowGeometry;
using frontend::WindowSignal;
using sdlevents::Finger;
using sdlevents::MouseButton;

namespace {

// A window of 540 x 960 points drawn at twice the density.
constexpr WindowGeometry kHighDensity{540, 960, 1080, 1920};

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input keeps its state in statics that outlive a runtime, so keys or touches left by an
        // earlier test would leak into this one without the reset.
        Input::ResetForTests();
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, so nothing is still stepping when the input state is cleared for
        // the next test.
        runtime.reset();
        Input::ResetForTests();
    }
    // Each event fed through here must raise no window signal. Events that do raise one go to
    // input.Feed directly.
    void Feed(const SDL_Event& e, const WindowGeometry& g = kHighDensity) { EXPECT_EQ(input.Feed(e, g), WindowSignal::None); }
    // The tests feed events first and read Input only after a step, which is when the engine takes
    // the events in.
    void Frame() { runtime->Step(1.0f / 60.0f); }

    // It remembers which fingers are down, and gtest builds a new fixture for each test, so ids
    // start again from 0.
    SdlInput input;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(SdlInputTest, MouseIsInDrawablePixelsFromTheBottomLeft) {
    // The window has 1080 / 540 = 2 pixels to a point, so (100, 200) becomes 200 across and 400
    // down, which is 1920 - 400 = 1520 from the bottom.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1920.0f - 400.0f);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 0;
    // 960 points are 1920 pixels down, the full height, so y comes out as 0 and not as a negative
    // number.
    move.motion.y = 960;
    Feed(move);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 0, 960));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 0.0f) << "the window's bottom edge is y 0";
}

TEST_F(SdlInputTest, ButtonsMapLeftRightMiddle) {
    struct ButtonCase {
        Uint8 sdl;
        int engine;
    };
    // SDL counts left, middle, right as 1, 2, 3, while the engine counts left, right, middle as 0,
    // 1, 2. Merely subtracting one would swap the right and middle buttons.
    for (auto [sdl, button] : {ButtonCase{SDL_BUTTON_LEFT, 0}, ButtonCase{SDL_BUTTON_RIGHT, 1}, ButtonCase{SDL_BUTTON_MIDDLE, 2}}) {
        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, sdl));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(button)) << "SDL button " << int(sdl);
        // Each button is released before the next goes down, so no press can be mistaken for
        // another.
        Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, sdl));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(button)) << "SDL button " << int(sdl);
    }
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1));
    Frame();
    EXPECT_FALSE(Input::anyKeyDown()) << "extra buttons are not the engine's";
}

TEST_F(SdlInputTest, MouseMadeUpFromTouchesIsDropped) {
    // SDL marks a mouse event it made from a touch with this id. Passing it on would count one tap
    // twice, once as a finger and once as a mouse.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.which = SDL_TOUCH_MOUSEID;
    // If this motion were let through, the mouse would stand at x 600 instead of the 0 left by the
    // reset.
    move.motion.x = 300;
    Feed(move);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIds) {
    // Fractions are scaled by the drawable size and y is turned over: 0.25 * 1080 = 270 across,
    // and (1 - 0.25) * 1920 = 1440 up. SDL's own finger ids can be large, so 9001 becomes 0 and 42
    // becomes 1, in order of arrival.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 270.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 1440.0f);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the engine's mouse follows the first finger";

    Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // Two steps follow the lift, so the ended touch has left the engine's list before the touches
    // are counted again.
    Frame();
    Frame();
    EXPECT_EQ(input.liveFingers(), 1);
    // Finger 77 takes id 0, which 9001 gave back, while 42 must keep id 1 for as long as it stays
    // down.
    Feed(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The place in the list is not the id: the finger held longest comes first although its id is
    // 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 810.0f);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a new finger takes the lowest free id";
}

TEST_F(SdlInputTest, TouchesMadeUpFromTheMouseAreDropped) {
    // This is the reverse of the made-up mouse: SDL marks a touch it made from the mouse with this
    // device id. It must not take up a finger id either, hence the check of liveFingers.
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(input.liveFingers(), 0);
}

TEST_F(SdlInputTest, AFingerSeenOnlyLiftingIsIgnored) {
    // Neither a lift nor a motion may hand out an id. Only a press does, so a finger that was
    // already down before the window saw it stays unknown.
    Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysAndText) {
    Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Feed(Key(SDL_KEYDOWN, SDLK_a));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is UTF-8, where the second letter takes more than one byte, so inputString must
    // pass whole sequences on and not single bytes.
    std::strcpy(text.text.text, "qé");
    Feed(text);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "qé");

    Feed(Key(SDL_KEYDOWN, SDLK_a, 1));  // held: the system repeats it
    Frame();
    // A repeat must leave the key held without a new press: GetKeyDown is false while GetKey stays
    // true.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "repeats are not new presses";
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Feed(Key(SDL_KEYUP, SDLK_a));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(SdlInputTest, KeyTable) {
    struct KeyCase {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Keys without an engine counterpart give None and not a lookalike: keypad 5 does not become
    // Alpha5.
    const KeyCase cases[] = {
        {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},         {SDLK_9, KeyCode::Alpha9},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_F12, KeyCode::F12},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_KP_5, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInput::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlInputTest, WheelScrolls) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is set and the whole-step field stays 0, so the result shows which of
    // the two is read. A flipped wheel reports the opposite sign, which turns 2 into -2.
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -2.0f);
}

TEST_F(SdlInputTest, WindowEventsAreSignals) {
    struct SignalCase {
        Uint8 event;
        WindowSignal signal;
    };
    const SignalCase cases[] = {
        {SDL_WINDOWEVENT_CLOSE, WindowSignal::Quit},           {SDL_WINDOWEVENT_MINIMIZED, WindowSignal::Minimised},
        {SDL_WINDOWEVENT_RESTORED, WindowSignal::Restored},    {SDL_WINDOWEVENT_FOCUS_LOST, WindowSignal::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, WindowSignal::FocusGained}, {SDL_WINDOWEVENT_SIZE_CHANGED, WindowSignal::Resized},
        {SDL_WINDOWEVENT_MOVED, WindowSignal::None},
    };
    for (const auto& c : cases) {
        // This calls input directly, as the fixture's Feed expects no signal.
        EXPECT_EQ(input.Feed(sdlevents::Window(c.event), kHighDensity), c.signal) << int(c.event);
    }
    // Closing the window and SDL's own quit event end in the same signal, so the caller has one
    // case to handle.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Feed(quit, kHighDensity), WindowSignal::Quit);
}

}  // namespace
