// The talent panel on the level flow: its counts and buttons, the cells, the reveal, the ad button's
// cooldown, and the buys that must not charge.
#include <gtest/gtest.h>

#include "LevelFlowTestSupport.h"
#include "battle/CardTalent.h"
#include "battle/GroupInit.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/TalentItemUI.h"
#include "battle/UpgradeTalentController.h"
#include "core/Tooltip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using T = TalentType;

// Runs the talent panel inside a built level flow: talent levels and gold are written straight
// into the player's record, the panel is shown or its buttons pressed, and the labels, visibility,
// balance and analytics events are read back. Start comes first in each test, as the panel and the
// talents controller are reached through the scene it builds. Levels are set before Show, so that
// the cells and counts it displays reflect them.
class TalentPanelTest : public flow_test::LevelFlowFixture {
protected:
    void Start(bool dispatch) {
        arenaAndTalents = true;
        BuildFlow([this, dispatch] {
            game().isHaveDispatchTalent = dispatch;
            game().isHaveWatchAdTalents = true;
            game().isHaveTalents = true;
        });
    }
    GroupUpgradeTalent& panel() { return *gc().groupUpgradeTalent.Get(); }
    UpgradeTalentController& talents() { return *scene.features.talents.Get(); }
    TalentItemUI& Cell(T t) { return *panel().Cell(t); }
    // Reads the object's own switch, so something under an inactive parent can still count as
    // shown; null counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }
    void SetAll(int level) {
        for (T t : TalentTypes::kAll)
            if (TalentTypes::IsTalent(t)) player().talentLevelDictionary.Set(t, level);
    }
    void SetBalance(int64_t gold) { player().safeMoney->SetValue(gold); }
};

TEST_F(TalentPanelTest, AllMaxedShowsTheMaxText) {
    Start(true);
    SetAll(20);
    panel().Show();
    EXPECT_TRUE(Shown(&panel()));
    EXPECT_EQ(panel().upgradeMaxText->text, "Upgraded 200 times (MAX)");
    EXPECT_TRUE(Shown(panel().upgradeMaxText.Get()));
    EXPECT_FALSE(Shown(panel().upgradeCountText.Get()));
    EXPECT_FALSE(Shown(panel().buttonBuy.Get()));
    EXPECT_FALSE(Shown(panel().buttonWatchAd.Get()));
    EXPECT_EQ(Cell(T::AttackMelee).levelText->text, "MAX");
    EXPECT_EQ(Analytics("click_talents").size(), 1u);
}

TEST_F(TalentPanelTest, CellsShowLockLevelAndMax) {
    Start(true);
    // Three states side by side: HitPointMelee is left at 0 and is locked, AttackMelee has level
    // 1, HitPointRange stands at its maximum of 20. The count adds the levels up, 1 + 20 = 21.
    player().talentLevelDictionary.Set(T::AttackMelee, 1);
    player().talentLevelDictionary.Set(T::HitPointRange, 20);
    panel().Show();
    TalentItemUI& locked = Cell(T::HitPointMelee);
    EXPECT_TRUE(Shown(locked.lockIcon.Get()));
    EXPECT_FALSE(Shown(locked.levelText.Get()));
    EXPECT_FALSE(locked.buttonTalent->graphic()->raycastTarget) << "a locked cell takes no touches";
    TalentItemUI& one = Cell(T::AttackMelee);
    EXPECT_FALSE(Shown(one.lockIcon.Get()));
    EXPECT_TRUE(one.buttonTalent->graphic()->raycastTarget);
    EXPECT_EQ(one.levelText->text, "Level\n1");
    EXPECT_EQ(Cell(T::HitPointRange).levelText->text, "MAX");
    EXPECT_EQ(panel().upgradeCountText->text, "Upgraded 21 times");

    // A tap: the tooltip with the name and description, and its event.
    one.buttonTalent->Press();
    EXPECT_EQ(panel().talentTooltip->textTitle->text, "Melee Attack");
    EXPECT_EQ(panel().talentTooltip->textContent->text, "All melee unit Attack +2%");
    ASSERT_EQ(Analytics("click_talent").size(), 1u);
    EXPECT_NE(Analytics("click_talent")[0].find("talent_id=1 talent_level=1"), std::string::npos);
}

TEST_F(TalentPanelTest, DispatchOffHidesItsCellAndPlacesTheOthersForEight) {
    Start(false);
    panel().Show();
    EXPECT_FALSE(Shown(&Cell(T::NumGroupAllySend)));
    for (T t : {T::HitPointMelee, T::SlowerStrengthBar}) {
        TalentItemUI& cell = Cell(t);
        EXPECT_TRUE(Shown(&cell));
        EXPECT_EQ(engine::RectTransform::Of(cell.gameObject()).anchoredPosition(), cell.anchorPos8);
    }
    // Guards the loop above: if both layouts gave this cell the same place, the comparison there
    // would prove nothing.
    EXPECT_NE(Cell(T::HitPointMelee).anchorPos8, Cell(T::HitPointMelee).anchorPos9);
}

TEST_F(TalentPanelTest, BuyPaysRaisesAndReveals) {
    Start(true);
    player().talentLevelDictionary.Set(T::AttackMelee, 2);
    // The price is read after the level is set and before the purchase, which may change it. A
    // balance of 5 more than the price must then end at exactly 5.
    const int64_t price = gc().CurrentUpgradeTalentPrice();
    SetBalance(price + 5);
    gc().UpdatePriceText();
    EXPECT_EQ(panel().buttonBuyTextDisable->text, std::to_string(price));
    panel().Show();
    panel().buttonBuy->Press();
    EXPECT_EQ(gc().Balance(), 5);
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player()), 3);
    EXPECT_TRUE(Shown(panel().groupOpenCardTalent.Get()));
    EXPECT_FALSE(Shown(panel().buttonClaimTalentCard.Get())) << "until the card has opened";
    Seconds(1.0f);
    EXPECT_TRUE(Shown(panel().buttonClaimTalentCard.Get()));
    EXPECT_EQ(Analytics("buy_talent").size(), 1u);
    panel().buttonClaimTalentCard->Press();
    EXPECT_FALSE(Shown(panel().groupOpenCardTalent.Get()));
    EXPECT_EQ(panel().upgradeCountText->text, "Upgraded 3 times");

    // Short of gold: nothing is charged and nothing rises.
    SetBalance(1);
    panel().buttonBuy->Press();
    EXPECT_EQ(gc().Balance(), 1);
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player()), 3);
}

// Nothing drawable although below the maximum (the lowest talent at its own maximum holds the others
// back): the buy charges nothing, the ad is not shown, the panel shows as at its maximum.
TEST_F(TalentPanelTest, NothingDrawableChargesNothing) {
    auto table = std::make_shared<TalentItemEntity>();
    table->CreateTemporaryData();
    // The first row belongs to HitPointMelee: capped at 2, it is full at level 2 while the other
    // talents stand higher, at 6.
    table->Params[0].maxLevel = 2;
    Start(true);
    // Both versions get the same table, so the outcome does not depend on which one is used. The
    // caches are cleared after the swap because they may still hold values from the earlier table.
    talents().talentItemEntityV1 = talents().talentItemEntityV2 = table;
    talents().ClearCaches();
    SetAll(6);
    // SetAll has just put this talent at 6 as well, so its 2 must be written afterwards.
    player().talentLevelDictionary.Set(T::HitPointMelee, 2);
    ASSERT_FALSE(talents().IsUpgradeMax());
    // With a million in hand, a refused purchase cannot be for lack of gold.
    SetBalance(1'000'000);
    panel().Show();
    EXPECT_TRUE(Shown(panel().upgradeMaxText.Get()));
    EXPECT_FALSE(Shown(panel().buttonBuy.Get()));
    // Called directly because the buy button is hidden: the handler itself has to refuse, without
    // relying on the button's state.
    panel().ClickUpgradeTalent();
    EXPECT_EQ(gc().Balance(), 1'000'000);
    panel().ClickWatchAd();
    EXPECT_EQ(ads->Count("show REWARD"), 0);
    EXPECT_FALSE(Shown(panel().groupOpenCardTalent.Get()));
}

TEST_F(TalentPanelTest, RevealTexts) {
    Start(true);
    struct Case {
        T talent;
        int fromLevel;
        const char* text;
    };
    const Case cases[] = {
        {T::AttackMelee, 2, "4%          6%"},
        {T::LowerUnitPrice, 0, "0%          3%"},
        {T::NumGroupAllySend, 1, "1          2"},
    };
    for (const auto& c : cases) {
        // The card opens after the raise, so the record holds fromLevel + 1 and the left number
        // belongs to the level before: AttackMelee going from 2 to 3 at 2% a level reads 4% and
        // 6%. NumGroupAllySend is a plain count and carries no percent sign.
        player().talentLevelDictionary.Set(c.talent, c.fromLevel + 1);
        panel().cardTalent->OpenCard(c.talent, nullptr);
        EXPECT_EQ(panel().cardTalent->textDescription->text, c.text) << TalentTypes::Name(c.talent);
        EXPECT_EQ(panel().cardTalent->textName->text, TalentTable::GetTalentName(c.talent));
    }
}

TEST_F(TalentPanelTest, AdButtonFollowsTheCooldown) {
    Start(true);
    // 65 seconds read as 1 minute 5. While time is left the button cannot be pressed; 0 makes it
    // pressable again.
    panel().EnableButtonWatchAd(65);
    EXPECT_EQ(panel().buttonWatchAdText->text, "01:05");
    EXPECT_FALSE(panel().buttonWatchAd->interactable());
    EXPECT_TRUE(Shown(panel().buttonWatchAdCooldown.Get()));
    panel().EnableButtonWatchAd(0);
    EXPECT_EQ(panel().buttonWatchAdText->text, "FREE");
    EXPECT_TRUE(panel().buttonWatchAd->interactable());

    // A new player's ad is free at once; the watched ad raises a talent and starts the cooldown.
    Seconds(1.0f);
    EXPECT_EQ(panel().buttonWatchAdText->text, "FREE");
    panel().Show();
    panel().buttonWatchAd->Press();
    Frame();
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player()), 1);
    // The cooldown is 900 seconds, or 15 minutes, so one second later 899 are left and the button
    // reads 14:59.
    EXPECT_EQ(gc().timeWatchAdTalentRemaining, 900);
    EXPECT_EQ(Analytics("show_reward_ads_buy_talent").size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(panel().buttonWatchAdText->text, "14:59");
    EXPECT_FALSE(panel().buttonWatchAd->interactable());
}

}  // namespace
