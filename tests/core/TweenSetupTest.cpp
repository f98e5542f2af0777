/*
 * Checks what the tween hook does when an EventController starts up: existing tweens are killed,
 * recycling goes off, the log level becomes Error, and safe mode is on except in the editor.
 * Prepare first sets other values and makes a tween, then StartHost wakes the host that runs the
 * hook.
 */
#include <gtest/gtest.h>

#include "core/EventController.h"
#include "core/TweenSetup.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "support/SceneFixture.h"

namespace {

class TweenSetupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Tweens::ResetForTests();
        Quenzo::InstallTweenSetup();
    }
    void TearDown() override {
        // The hook is static and would otherwise still be installed for later tests.
        Quenzo::EventController::SetTweenSetupHook(nullptr);
        SceneFixture::TearDown();
        engine::Tweens::ResetForTests();
    }
    // A tween made before the host wakes, and the settings the host must change.
    void Prepare() {
        engine::Tweens::SetRecycling(true);
        engine::Tweens::SetLogLevel(engine::LogLevel::Info);
        early = engine::Tweens::DelayedCall(5.0f, [this] { ++earlyRuns; });
    }
    void StartHost() {
        auto* host = engine::GameObject::Create("EventController");
        host->AddComponent<Quenzo::EventController>();
    }

    engine::Tween early;
    int earlyRuns = 0;
};

TEST_F(TweenSetupTest, HostStartUpClearsTweensAndTurnsSafeModeOn) {
    Prepare();
    StartHost();
    EXPECT_FALSE(early.IsActive());
    EXPECT_FALSE(engine::Tweens::Recycling());
    EXPECT_EQ(engine::Tweens::GetLogLevel(), engine::LogLevel::Error);
    EXPECT_TRUE(engine::Tweens::SafeMode());
    // Six seconds pass the five-second delay, so a surviving tween would have run by now.
    Frame(6.0f);
    EXPECT_EQ(earlyRuns, 0);
}

TEST_F(TweenSetupTest, InsideTheEditorSafeModeStaysOff) {
    // Has to be set before StartHost, since the hook runs during start-up.
    runtime->isEditor = true;
    Prepare();
    StartHost();
    EXPECT_FALSE(early.IsActive());
    EXPECT_FALSE(engine::Tweens::SafeMode());
    EXPECT_EQ(engine::Tweens::GetLogLevel(), engine::LogLevel::Error);
}

}  // namespace
