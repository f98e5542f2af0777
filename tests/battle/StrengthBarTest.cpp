// The strength bar: its reading by the arrow's place, its sweep and turns, the talent that slows
// it, and the mirror bar.
#include "battle/StrengthBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "state/Game.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using Type = StrengthBarType;

class FixedTalent : public ITalentValueSource {
public:
    explicit FixedTalent(float v) : value(v) {}
    float value;
    float GetTalentValue(TalentType t) override { return t == TalentType::SlowerStrengthBar ? value : 1000.0f; }
};

class StrengthBarTest : public SceneFixture {
protected:
    // A bar whose left end stands at local x `left`, its arrow at the centre with a sprite.
    StrengthBar* MakeBar(float left, bool imageArrow = false) {
        GameObject* root = GameObject::Create("Bar");
        GameObject* l = GameObject::Create("Left", root);
        l->transform().SetLocalPosition({left, 0, 0});
        GameObject* a = GameObject::Create("Arrow", root);
        GameObject* look = GameObject::Create("Look", a);
        if (imageArrow)
            look->AddComponent<engine::Image>();
        else
            look->AddComponent<engine::SpriteRenderer>();
        auto* bar = root->AddComponent<StrengthBar>();
        bar->arrow = a;
        bar->transformLeft = l;
        return bar;
    }
    static float ArrowX(const StrengthBar* bar) { return bar->arrow->transform().localPosition().x; }
    static void PlaceArrow(StrengthBar* bar, float x) { bar->arrow->transform().SetLocalPosition({x, 2, 3}); }
    static engine::Color SpriteColor(const StrengthBar* bar) {
        return bar->arrow->GetComponentInChildren<engine::SpriteRenderer>()->color;
    }
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
};

// The edges belong to the better verdict; the value is floor((1 - P) x 100) in single precision,
// so P 0.05 reads 95 (not 94) and P 0.51 reads 49.
TEST_F(StrengthBarTest, ReadingByArrowPlaceOnEveryZoneEdge) {
    struct Case {
        float p;
        Type type;
        int value;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {0.0f, Type::Perfect, 100, "Perfect", StrengthBar::kRed},
        {0.05f, Type::Perfect, 95, "Perfect", StrengthBar::kRed},
        {0.1f, Type::Awesome, 90, "Awesome", StrengthBar::kRed},
        {0.25f, Type::Great, 75, "Great", StrengthBar::kOrange},
        {0.3f, Type::Great, 70, "Great", StrengthBar::kOrange},
        {0.5f, Type::Good, 50, "Good", StrengthBar::kOrange},
        {0.51f, Type::Oops, 49, "Oops!", StrengthBar::kYellow},
        {1.0f, Type::Oops, 0, "Oops!", StrengthBar::kYellow},
    };
    StrengthBar* bar = MakeBar(-1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        for (float sign : {-1.0f, 1.0f}) {
            PlaceArrow(bar, sign * c.p);
            EXPECT_EQ(bar->StrengthBarType(), c.type);
            EXPECT_EQ(bar->StrengthValue(), c.value);
            EXPECT_STREQ(bar->HandStrengthText(), c.text);
            bar->UpdateArrowColor();
            EXPECT_EQ(bar->arrowColor, c.color);
        }
    }
}

TEST_F(StrengthBarTest, TutorialReadsPerfectWhereverTheArrowStands) {
    StrengthBar* bar = MakeBar(-1.0f);
    game().isTutShow = true;
    for (float x : {-1.0f, -0.6f, 0.0f, 0.7f, 1.02f}) {
        PlaceArrow(bar, x);
        EXPECT_EQ(bar->Percentage(), 0.0f);
        EXPECT_EQ(bar->StrengthBarType(), Type::Perfect);
        EXPECT_EQ(bar->StrengthValue(), 100);
    }
}

// L -300, speed 15: a step of 18 per frame. From 290 the arrow passes the right end to 308 (no
// clamp, reads Oops), turns, and comes back; the same at the left end.
TEST_F(StrengthBarTest, ArrowTurnsOnlyPastAnEndAndReadsOopsThere) {
    StrengthBar* bar = MakeBar(-300.0f);
    Frame();  // Start, then the first step from 0
    EXPECT_TRUE(bar->isActive);
    EXPECT_FLOAT_EQ(ArrowX(bar), 18.0f);

    PlaceArrow(bar, 282.0f);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 300.0f);
    EXPECT_EQ(bar->direction, 1) << "standing on the end is no turn";
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 318.0f);
    EXPECT_EQ(bar->direction, -1);
    EXPECT_GT(bar->Percentage(), 1.0f);
    EXPECT_EQ(bar->StrengthBarType(), Type::Oops);
    EXPECT_EQ(SpriteColor(bar), StrengthBar::kYellow);
    EXPECT_FLOAT_EQ(bar->arrow->transform().localPosition().y, 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 300.0f);

    PlaceArrow(bar, -295.0f);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), -313.0f);
    EXPECT_EQ(bar->direction, 1);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), -295.0f);
}

// The step is per frame: a long frame and time scale 0 move the arrow as far as a 1/60 s frame.
TEST_F(StrengthBarTest, StepIgnoresFrameTimeAndTimeScale) {
    StrengthBar* bar = MakeBar(-300.0f);
    Frame();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(ArrowX(bar), 36.0f);
    runtime->time().timeScale = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 54.0f);
}

TEST_F(StrengthBarTest, StandsStillWhenStoppedOrHidden) {
    StrengthBar* bar = MakeBar(-300.0f);
    Frame();
    bar->isActive = false;
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 18.0f);
    bar->isActive = true;
    bar->gameObject().SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 18.0f);
    bar->gameObject().SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(bar), 36.0f);
}

// SlowerStrengthBar at 15 makes 0.85 of the step, through a given source and through the game's.
TEST_F(StrengthBarTest, SlowerStrengthBarTalentShortensTheStep) {
    StrengthBar* given = MakeBar(-300.0f);
    given->SetTalentValueSource(std::make_shared<FixedTalent>(15.0f));
    StrengthBar* fromGame = MakeBar(-300.0f);
    game().talentValueSource = [](TalentType t) { return t == TalentType::SlowerStrengthBar ? 15.0f : 0.0f; };
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(given), 18.0f * 0.85f);
    EXPECT_FLOAT_EQ(ArrowX(fromGame), 18.0f * 0.85f);
}

// The mirror shows the main arrow's proportional place on its own length, its side, its
// direction and its colour, also on a UI image arrow.
TEST_F(StrengthBarTest, MirrorBarFollowsTheMainArrow) {
    StrengthBar* main = MakeBar(-300.0f);
    StrengthBar* mirror = MakeBar(-100.0f, true);
    mirror->SetMainStrengthBar(main);
    Frame();
    EXPECT_TRUE(mirror->isUseImageUi);
    PlaceArrow(main, -168.0f);  // -150 after this frame's step
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(mirror), -50.0f);
    EXPECT_EQ(mirror->direction, 1);
    EXPECT_EQ(mirror->arrowColor, StrengthBar::kOrange);
    EXPECT_EQ(mirror->arrow->GetComponentInChildren<engine::Image>()->color, StrengthBar::kOrange);

    PlaceArrow(main, 297.0f);  // past the right end: turns to -1, yellow
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(mirror), 105.0f);
    EXPECT_EQ(mirror->direction, -1);
    EXPECT_EQ(mirror->arrowColor, StrengthBar::kYellow);

    main->isActive = false;
    PlaceArrow(main, 6.0f);
    Frame();
    EXPECT_FLOAT_EQ(ArrowX(mirror), 2.0f);
    EXPECT_EQ(mirror->arrowColor, StrengthBar::kYellow) << "the main colour changes only as the main bar moves";
}

TEST_F(StrengthBarTest, ConfigurationSetsZonesAndBands) {
    StrengthBar* bar = MakeBar(-1.0f);
    GameObject* red = GameObject::Create("Red", &bar->gameObject());
    GameObject* orange = GameObject::Create("Orange", &bar->gameObject());
    bar->redBar = red->AddComponent<engine::SpriteRenderer>();
    bar->orangeBar = orange->AddComponent<engine::SpriteRenderer>();
    StrengthBarConfig generous;
    generous.oopsValue = 0.3f;
    generous.greatValue = 0.8f;
    bar->UpdateStrengthBarVisualByValue(generous);
    EXPECT_EQ(red->transform().localScale(), engine::Vector3(1.0f - 0.8f, 1, 1));
    EXPECT_EQ(orange->transform().localScale(), engine::Vector3(1.0f - 0.3f, 1, 1));
    PlaceArrow(bar, 0.6f);
    EXPECT_EQ(bar->StrengthBarType(), Type::Good);
}

// The bot's draw keeps the arrow on the left half within a fifth of the half-length.
TEST_F(StrengthBarTest, RandomPlaceReadsGreatOrBetter) {
    StrengthBar* bar = MakeBar(-300.0f);
    engine::Random::InitState(11);
    for (int i = 0; i < 50; ++i) {
        bar->SetRandom();
        EXPECT_LE(ArrowX(bar), 0.0f);
        EXPECT_GE(ArrowX(bar), -60.0f);
        EXPECT_GE(static_cast<int>(bar->StrengthBarType()), static_cast<int>(Type::Great));
    }
}

}  // namespace
