#pragma once
// A fresh runtime with a manual clock, and every process-wide registry reset, per test.
#include <gtest/gtest.h>

#include <memory>

#include "core/ProcessReset.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Quenzo::ResetProcessStateForTests();
        // Tests never write the player's real analytics file.
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        Quenzo::ResetProcessStateForTests();
    }
    // One frame of 1/60 s.
    void Frame(float seconds = 1.0f / 60.0f) { runtime->Step(seconds); }

    std::unique_ptr<engine::Runtime> runtime;
};
