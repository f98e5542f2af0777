// The drag tooltip: the star bands by tier, the blinking next star, and the push off the left
// screen edge, which stops after screen width / 10 steps when the stars do not follow.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "battle/DragInfo.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace board_test;
using T = CharacterGroupTier;
using engine::Color;

namespace {

// The tooltip under test is the one BuildBoard makes, so the base set-up and the board come first.
// The star tests read colours and sprites against the tooltip's own reference images; the edge
// tests add a camera and read screen positions after Show.
class DragInfoTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard();
        info = board.dragInfo;
    }
    // "F" for a star in the filled look of `filled`, "e" for the empty look of `empty`.
    std::string Row(const engine::Handle<engine::Image>& filled, const engine::Handle<engine::Image>& empty,
                    const std::string& filledSprite) {
        std::string out;
        for (const auto& s : info->stars) {
            // Colour and sprite must both match exactly. Any other mix gives "?", so a failed
            // comparison prints which star is off.
            if (s->color == filled->color && s->sprite == filledSprite)
                out += "F";
            else if (s->color == empty->color && s->sprite == info->starActive->sprite)
                out += "e";
            else
                out += "?";
        }
        return out;
    }
    engine::Camera* Camera() {
        engine::GameObject* g = engine::GameObject::Create("Camera");
        // Ten units in front of the origin, so a screen point with depth 10 maps to the world
        // plane z = 0.
        g->transform().SetPosition({0, 0, -10});
        return g->AddComponent<engine::Camera>();
    }
    Quenzo::DragInfo* info = nullptr;
};

TEST_F(DragInfoTest, TiersFillTheRowBandByBand) {
    struct Case {
        T tier;
        int band;  // 1 to 4
        const char* row;
    };
    const Case cases[] = {
        {T::Tier1, 1, "Feeee"}, {T::Tier5, 1, "FFFFF"}, {T::Tier6, 2, "Feeee"}, {T::Tier8, 2, "FFFee"},
        {T::Tier11, 3, "Feeee"}, {T::Tier15, 3, "FFFFF"}, {T::Tier16, 4, "Feeee"}, {T::Tier20, 4, "FFFFF"},
    };
    for (const Case& c : cases) {
        // SetStar takes the tier counted from 1, five tiers to a band: Tier8 goes in as 8, and 8 -
        // 5 leaves three filled stars in band 2.
        info->SetStar(static_cast<int>(c.tier) + 1);
        const std::string active = info->starActive->sprite;
        switch (c.band) {
            // Band 1 tells filled from empty by sprite as well as colour. The later bands use
            // starActive's sprite for both, so only the colour differs there.
            case 1: EXPECT_EQ(Row(info->starActive, info->starNotActive, info->starNotActive->sprite), c.row); break;
            case 2: EXPECT_EQ(Row(info->starHighTierNew, info->starLowTier, active), c.row); break;
            case 3: EXPECT_EQ(Row(info->starHighTier15, info->starLowTier15, active), c.row); break;
            case 4: EXPECT_EQ(Row(info->starHighTier20, info->starLowTier20, active), c.row); break;
        }
    }
}

// With Tier6 held, the star that blinks is the one Tier7 would fill: 7 - 5 = 2, the second star,
// at index 1. It starts from the band's low colour.
TEST_F(DragInfoTest, TheNextStarBlinksOncePerTier) {
    info->Show({0, 0, 0}, nullptr, true, true, T::Tier6);  // the next tier's star: band 2, star 1
    ASSERT_TRUE(info->isBlinking());
    const Color low = info->starLowTier->color;
    EXPECT_EQ(info->stars[1]->color, low);
    for (int i = 0; i < 6; ++i) Frame();
    const Color mid = info->stars[1]->color;
    EXPECT_NE(mid, low) << "on its way to the band's high colour";
    // Showing the same tier again must leave the blink running, with the hint still at this tier.
    info->Show({0, 0, 0}, nullptr, true, true, T::Tier6);
    EXPECT_EQ(info->hintTierUp(), 6 - 1);
    EXPECT_TRUE(info->isBlinking());
    // With the fourth argument false the blink ends and levelUpObj is hidden, though the tier is
    // unchanged.
    info->Show({0, 0, 0}, nullptr, true, false, T::Tier6);
    EXPECT_FALSE(info->isBlinking());
    EXPECT_FALSE(info->levelUpObj->activeSelf());
    info->Hide();
    EXPECT_FALSE(info->gameObject().GetComponent<engine::Canvas>()->enabled());
}

TEST_F(DragInfoTest, ATooltipAtTheLeftEdgeMovesRightUntilItsStarsShow) {
    engine::Camera* camera = Camera();
    // Subtracting (1, 3, 0) cancels the offset Show adds to the position it is given, so the
    // tooltip starts at screen x = 0.
    const engine::Vector3 leftEdge = camera->ScreenToWorldPoint({0, 900, 10}) - engine::Vector3(1, 3, 0);
    info->Show(leftEdge, camera, true, false, T::Tier1);
    const auto& star = engine::RectTransform::Of(info->stars[0]->gameObject());
    // The push ends at the first step that brings the corner to 0 or more: a corner at -34 would
    // take four steps and stop at 6.
    EXPECT_GE(star.GetWorldCorners()[0].x, 0.0f);
    EXPECT_LT(star.GetWorldCorners()[0].x, 10.0f) << "in steps of 10";
}

TEST_F(DragInfoTest, AStarThatDoesNotFollowStopsThePushAfterScreenWidthOverTen) {
    engine::Camera* camera = Camera();
    // The first star on a canvas of its own, left of the screen, where no push can reach it.
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    elsewhere->AddComponent<engine::Canvas>();
    engine::GameObject& star = info->stars[0]->gameObject();
    // Under another parent the star no longer moves with the tooltip, so its corner stays left of
    // the screen after every step and only the step limit can end the push.
    star.transform().SetParent(&elsewhere->transform());
    engine::RectTransform::Of(star).SetPosition({-500, 100, 0});
    const engine::Vector3 target = camera->ScreenToWorldPoint({300, 900, 10}) - engine::Vector3(1, 3, 0);
    info->Show(target, camera, true, false, T::Tier1);
    const float x = engine::RectTransform::Of(info->gameObject()).position().x;
    // The step count is a whole-number division, and the expected value must round the same way: a
    // width of 1085 gives 108 steps, or 1080 units past the start at 300.
    EXPECT_NEAR(x, 300.0f + 10.0f * static_cast<float>(engine::Screen::width() / 10), 0.01f);
}

}  // namespace
