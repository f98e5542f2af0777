#pragma once
// A fresh runtime on a manual clock and a window on SDL's dummy video driver with the software
// renderer (the same pixels on every run), with the engine's process-wide state reset around each
// test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "frontend/Window.h"

inline void ResetEngineForWindowTests() {
    engine::Input::ResetForTests();
    engine::Screen::ResetForTests();
    engine::EventSystem::ResetForTests();
    engine::GraphicRaycaster::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::Random::ResetForTests();
    engine::Resources::ResetForTests();
    engine::Settings::ResetForTests();
    engine::Log::ResetForTests();
}

class WindowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ResetEngineForWindowTests();
        runtime = std::make_unique<engine::Runtime>();
        window = OpenWindow(360, 640);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
        ResetEngineForWindowTests();
    }

    static std::unique_ptr<frontend::Window> OpenWindow(int width, int height) {
        frontend::WindowOptions options;
        options.width = width;
        options.height = height;
        options.softwareRenderer = true;
        std::string error;
        auto w = frontend::Window::Open(options, error);
        EXPECT_TRUE(w) << error;
        return w;
    }

    // Events waiting in SDL's queue go in, then one frame runs and is drawn.
    void Frame() {
        window->PumpEvents(*runtime);
        runtime->Step(kFrame);
        window->Draw();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<frontend::Window> window;
};
