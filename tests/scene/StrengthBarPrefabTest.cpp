// The scene's strength bar: one end-to-end sweep at speed 15 takes 2 / (15 / 250) = 33.3 frames.
#include "scene/StrengthBarPrefab.h"

#include <gtest/gtest.h>

#include "battle/StrengthBar.h"
#include "support/SceneFixture.h"

namespace {
class StrengthBarPrefabTest : public SceneFixture {};

// The sweep ends in the first whole frame past 33.3, hence 34.
TEST_F(StrengthBarPrefabTest, SweepFromEndToEndTakesThirtyFourFrames) {
    StrengthBar* bar = StrengthBarPrefab::Build("StrengthBar");
    // Starts exactly at the left end, so that the loop measures a full sweep.
    bar->arrow->transform().SetLocalPosition({StrengthBarPrefab::kLeftX, 0, 0});
    int frames = 0;
    do {
        Frame();
        ++frames;
    } while (bar->direction == 1 && frames < 100);
    EXPECT_EQ(frames, 34);
    EXPECT_EQ(bar->orangeBar->transform().localScale().x, 0.5f);
    // Written as a difference because the comparison is exact and 1.0f - 0.9f is not the same
    // float as 0.1f.
    EXPECT_EQ(bar->redBar->transform().localScale().x, 1.0f - 0.9f);
}
}  // namespace
