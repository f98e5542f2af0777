// The battle screens' own behaviour on the manual clock: the revive countdown and its close, the
// no-thanks layout of the game-over screen, the shared button pulse, and which of the bar's buy,
// land and fight buttons pulses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BattleScreens.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupReviveUnit.h"
#include "battle/SpawnArea.h"
#include "core/Pool.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

class BattleScreensTest : public BattleTest {
protected:
    // GroupInit is reset while the runtime still lives, since the base teardown destroys it.
    void TearDown() override {
        GroupInit::ResetForTests();
        BattleTest::TearDown();
    }
    // Rounds to the nearest frame at 60 per second: 2.25 s is 135 frames. Without the added half,
    // a product just under a whole number would lose a frame.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
    // Built as the scene is, inside a load: the screens wake with their references set.
    template <class Build>
    auto Loaded(Build build) {
        runtime->BeginLoad();
        auto* screen = build(nullptr);
        runtime->EndLoad();
        return screen;
    }
    // Reads the object's own active flag, so a hidden parent does not count. An empty handle
    // counts as not shown.
    static bool Shown(const engine::Handle<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    static bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(BattleScreensTest, TheReviveCountdownRunsDownAndSkipsOnce) {
    GroupReviveUnit* popup = Loaded(BattleScreens::BuildRevivePopup);
    int skips = 0;
    popup->onSkipRevive = [&] { ++skips; };
    popup->Show();
    EXPECT_FALSE(Shown(popup->buttonBuyWithGem)) << "revive by ad only";
    popup->StartCountDown(5.0f);
    // Starts with the text as StartCountDown leaves it, before any frame, so "5" has to appear at
    // once.
    std::vector<std::string> seen{popup->textCountdownTime->text};
    // The limit of 360 frames, 6 s for a 5 s countdown, ends the loop even if the popup stays
    // open; the IsShow check below then fails.
    for (int i = 0; i < 6 * 60 && popup->IsShow(); ++i) {
        Frame();
        // Records changes only, so about 60 equal frames per second shrink to one entry.
        if (seen.back() != popup->textCountdownTime->text) seen.push_back(popup->textCountdownTime->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(popup->IsShow());
    // Longer than a whole countdown, so a second skip from a timer still running would show up in
    // the count.
    Seconds(6.0f);
    EXPECT_EQ(skips, 1);

    // Closed at 2 s: one skip, and the countdown never completes later.
    popup->Show();
    popup->StartCountDown(5.0f);
    Seconds(2.0f);
    EXPECT_EQ(popup->textCountdownTime->text, "3");
    popup->buttonClose->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(skips, 2);
    Seconds(6.0f);
    EXPECT_EQ(skips, 2);
    // The text is still the one from the moment of closing, so the countdown itself stopped, not
    // just its callback.
    EXPECT_EQ(popup->textCountdownTime->text, "3");
}

TEST_F(BattleScreensTest, TheNewMultiplierButtonKeepsTheNoThanksHidden) {
    GroupGameOver* over = Loaded(BattleScreens::BuildGameOver);
    int x3 = 0, next = 0;
    over->onClickShowAdX3 = [&] { ++x3; };
    over->onClickNext = [&] { ++next; };
    over->SetupAbButton(true);
    EXPECT_FALSE(Shown(over->buttonLayoutGroupOld));
    EXPECT_TRUE(Shown(over->buttonLayoutGroupNew));
    // The setup points the shared button references at the new layout's buttons, so code that uses
    // the shared names works with either layout.
    EXPECT_EQ(over->buttonShowAdsX3.Get(), over->buttonShowAdsX3New.Get());
    EXPECT_EQ(over->gameOverButtonNext.Get(), over->gameOverButtonNoThanks.Get());
    over->HideGameOverEffect(true);
    over->ShowEffectGameOver(true, false, 1.0f);
    over->ShowAfterSlotMachine(true, 0);
    EXPECT_TRUE(Shown(over->buttonShowAdsX3New));
    EXPECT_FALSE(Shown(over->gameOverButtonNoThanks)) << "the no-thanks waits";
    // Pressed while the no-thanks is still waiting for its delay. The press brings up the new next
    // button and must also cancel that pending reveal.
    over->buttonShowAdsX3New->Press();
    EXPECT_EQ(x3, 1);
    EXPECT_TRUE(Shown(over->gameOverButtonNextNew));
    EXPECT_FALSE(Shown(over->gameOverButtonNoThanks));
    Seconds(over->m_TimeDelayShowNoThank + 0.5f);
    EXPECT_FALSE(Shown(over->gameOverButtonNoThanks)) << "the delayed reveal stays hidden";
    over->gameOverButtonNextNew->Press();
    EXPECT_EQ(next, 1);

    // Without the press the no-thanks comes after the delay; the old layout shows next at once.
    over->HideGameOverEffect(false);
    over->ShowAfterSlotMachine(true, 3);
    // Checks 0.2 s before the delay ends and then 0.2 s after it. The margin of 12 frames on each
    // side keeps frame rounding from deciding the result.
    Seconds(over->m_TimeDelayShowNoThank - 0.2f);
    EXPECT_FALSE(Shown(over->gameOverButtonNoThanks));
    Seconds(0.4f);
    EXPECT_TRUE(Shown(over->gameOverButtonNoThanks));
    over->SetupAbButton(false);
    // The shared reference has moved back to the old layout's button, which is told apart by its
    // object name.
    EXPECT_EQ(over->gameOverButtonNext->gameObject().name, "GameOverButtonNext");
    over->HideGameOverEffect(true);
    over->ShowAfterSlotMachine(false, 0);
    EXPECT_TRUE(Shown(over->gameOverButtonNext));
    // The latest call passed 0 and the one before it 3, and the label is expected to read x3. The
    // text must sit on the button's first child.
    EXPECT_EQ(over->buttonShowAdsX3->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "x3")
        << "the multiplier label of the last result with one";
}

TEST_F(BattleScreensTest, APulseYoyosToTheRestingScaleTimesItsFactorAndStopRestores) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->transform().SetLocalScale({2, 2, 2});
    engine::Tween first, second;
    // AnimateButton takes the caller's previous tween and returns the one now running. From a
    // resting scale of 2 the factor 1.5 peaks at 3 after 0.5 s, and the way back ends at 1 s.
    first = GroupInit::AnimateButton(button, first, 1.5f, 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(button->transform().localScale().x, 3.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(button->transform().localScale().x, 2.0f, 1e-3f);
    // This brings the total to 3.25 s. A round lasts 1 s, so the pulse is a quarter second into
    // its fourth, and the wide bounds leave the easing curve open. The next 0.25 s reaches the
    // peak.
    Seconds(2.25f);  // endless: on the way up in its fourth round
    EXPECT_GT(button->transform().localScale().x, 2.05f);
    EXPECT_LT(button->transform().localScale().x, 2.95f);
    Seconds(0.25f);
    EXPECT_NEAR(button->transform().localScale().x, 3.0f, 1e-3f);
    EXPECT_TRUE(first.IsActive());
    // Another user of the map pulses the same button from wherever it stands: the resting scale
    // recorded on the first pulse still holds.
    second = GroupInit::AnimateButton(button, second, 1.2f, 0.5f);
    // Both tweens drive the same scale, so the first has to end before the second can be measured.
    first.Kill();
    Seconds(0.5f);
    EXPECT_NEAR(button->transform().localScale().x, 2.4f, 1e-3f);
    // Called at the peak of 2.4, so a return to 2 can only come from the recorded scale, not from
    // the tween's position.
    GroupInit::StopAnimateButton(button, second);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(button->transform().localScale(), (engine::Vector3{2, 2, 2}));
    // A button that never pulsed keeps its scale when stopped.
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::Tween none;
    GroupInit::StopAnimateButton(other, none);
    EXPECT_EQ(other->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(BattleScreensTest, OneOfBuyLandAndFightPulsesAtATime) {
    Quenzo::SpawnArea board;
    // Slot 7 is the only one in the unlock order, so filling it leaves no land to buy.
    board.unlockPositionOrder = {7};
    game().spawnArea = &board;
    auto& groups = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->groups;
    // The first row of flags is the input, the second says which button pulses, the third which
    // buttons are shown.
    struct Case {
        const char* name;
        bool bouncy, unitMoney, landMoney, emptySlot, slotToUnlock;
        bool buy, land, fight;
        bool buyShown, noSpaceShown, landShown;
    };
    // Buy comes first and needs unit money and an empty slot. Land is next and needs land money
    // and a slot to unlock. Fight takes the pulse when neither applies. In the third case there is
    // unit money but no room, and no land money, so fight pulses.
    const Case cases[] = {
        {"bouncy, money and an empty slot", true, true, true, true, true, true, false, false, true, false, true},
        {"bouncy, no empty slot: land", true, true, true, false, true, false, true, false, false, true, true},
        {"bouncy, no money for land", true, true, false, false, true, false, false, true, false, true, true},
        {"bouncy, no money at all", true, false, false, true, true, false, false, true, true, false, true},
        {"bouncy, nothing to unlock nor room", true, true, true, false, false, false, false, true, false, true, false},
        {"not bouncy", false, true, true, true, true, false, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupInit* bar = BattleScreens::BuildButtonBar(nullptr);
        game().bouncyActiveButton = c.bouncy;
        // The player's single record has the class None when a slot should be free, and a unit
        // class when the board should be full.
        groups = {std::make_shared<Quenzo::GroupUnit>(c.emptySlot ? CharacterClass::None : CharacterClass::PunchMan,
                                              CharacterGroupTier::Tier1, 3)};
        board.groups.clear();
        // A group on slot 7 marks it as already unlocked.
        if (!c.slotToUnlock) board.groups[7] = groups.front();
        // Pulses are read only after both calls, because the choice depends on unit money and land
        // money together.
        bar->EnableButtonBuyUnit(c.unitMoney);
        bar->EnableButtonBuyLand(c.landMoney);
        EXPECT_EQ(bar->IsBuyPulsing(), c.buy);
        EXPECT_EQ(bar->IsLandPulsing(), c.land);
        EXPECT_EQ(bar->IsFightPulsing(), c.fight);
        EXPECT_EQ(Shown(bar->buttonBuy), c.buyShown);
        EXPECT_EQ(Shown(bar->buttonBuyNotEnoughSpace), c.noSpaceShown);
        EXPECT_EQ(Shown(bar->buttonBuyLand), c.landShown);
        EXPECT_EQ(Shown(bar->buttonBuyLandNotEnoughSpace), !c.landShown);
        EXPECT_EQ(Shown(bar->buttonBuyNormal), c.unitMoney);
        EXPECT_EQ(Shown(bar->buttonBuyNotEnough), !c.unitMoney);
        EXPECT_EQ(Shown(bar->buttonBuyLandNormal), c.landMoney);
        // The old bar goes, with a frame to carry that out, before the next case builds its own.
        engine::GameObject::Destroy(&bar->gameObject());
        Frame();
    }
    // The board is local to this test while the pooled game outlives it, so the pointer must not
    // stay behind.
    game().spawnArea = nullptr;
}

TEST_F(BattleScreensTest, TheTalentButtonAndThePrices) {
    GroupInit* bar = BattleScreens::BuildButtonBar(nullptr);
    struct Case {
        bool have, unlock;
        const char* text;
    };
    // Having no talents is tested before the lock: the first case is unlocked and still reads
    // COMING SOON. The button works only when both flags are true.
    for (const Case c : {Case{false, true, "COMING SOON"}, Case{true, false, "UNLOCK Lv20"}, Case{true, true, "TALENTS"}}) {
        bar->UpdateButtonTalent(c.have, c.unlock);
        const bool normal = c.have && c.unlock;
        EXPECT_EQ(bar->buttonUpgradeTalentText->text, c.text);
        EXPECT_EQ(bar->buttonUpgradeTalent->interactable(), normal) << c.text;
        EXPECT_EQ(Shown(bar->buttonUpgradeTalentNormal), normal) << c.text;
        EXPECT_EQ(Shown(bar->imageUpgradeTalentNotUnlock), !normal) << c.text;
    }
    bar->SetTextPriceLand("1.2K");
    bar->SetTextPriceUnit("300");
    EXPECT_EQ(bar->textBuyLand->text, "1.2K");
    // Each price goes to the enabled and the disabled label, so the figure is right whichever of
    // the two is on show.
    EXPECT_EQ(bar->textBuyLandDisable->text, "1.2K");
    EXPECT_EQ(bar->textBuyCost->text, "300");
    EXPECT_EQ(bar->textBuyCostDisable->text, "300");
}

}  // namespace
