// The scene's card and coin interface: built hidden, and working end to end through its buttons.
#include "battle/RewardUiPrefab.h"

#include <gtest/gtest.h>

#include "battle/CardDailyGift.h"
#include "battle/CardUnit.h"
#include "battle/DailyGift.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectController.h"
#include "battle/EffectToast.h"
#include "battle/GroupOpenCard.h"
#include "core/Pool.h"
#include "core/SafeLong.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "state/PlayerSecret.h"
#include "support/FrameTiming.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;

// Builds each piece of the card and coin interface under a bare canvas and plays it as a user
// would. A test opens a panel or starts an effect, runs frames until a button appears or the
// animation hides itself, then presses the button or reads the texts. The waits matter because the
// buttons become active only some frames after opening.
class RewardUiPrefabTest : public SceneFixture {
protected:
    // The base SetUp runs first so that the canvas is created in the scene it prepares.
    void SetUp() override {
        SceneFixture::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(RewardUiPrefabTest, OpenCardPanelRevealsAndClaimsThroughItsButtons) {
    runtime->BeginLoad();
    GroupOpenCard* panel = RewardUiPrefab::BuildOpenCard(canvas);
    runtime->EndLoad();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    int claimed = 0;
    panel->OpenCard(CharacterClass::RockThrower, [&] { ++claimed; });
    FrameWatch(*runtime).Until([&] { return panel->buttonClaim->gameObject().activeSelf(); });
    // The card shows a display name, which here differs from the enum's name.
    EXPECT_EQ(panel->cardUnit->textClassName->text, "Chair Thrower");
    panel->buttonClaim->Press();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    int gold = 0;
    // Reuses the panel that the claim above just closed; only the gold choice gets a callback, so
    // the counter can rise through that button alone.
    panel->OpenCardChooseOne(CharacterClass::PunchMan, CharacterClass::Archer, nullptr, nullptr, [&] { ++gold; },
                             CharacterGroupTier::Tier2, 320);
    FrameWatch(*runtime).Until([&] { return panel->chooseOneUseGold->gameObject().activeSelf(); });
    // The price label is the button's first child, so child order matters here.
    EXPECT_EQ(panel->chooseOneUseGold->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text,
              "320 <sprite=\"coin\" index=0>");
    EXPECT_TRUE(panel->cardUnitAd->star->activeSelf());
    panel->chooseOneUseGold->Press();
    EXPECT_EQ(gold, 1);
}

TEST_F(RewardUiPrefabTest, RewardPopupShowsItsVipCardWithFiveStarSlots) {
    DailyGift* popup = RewardUiPrefab::BuildRewardPopup("RewardClaim", canvas);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->vipCard->SetCharacterClass(CharacterClass::Archer, 7);
    // The 7 passed above does not add slots; the row keeps its 5.
    EXPECT_EQ(popup->vipCard->star->transform().childCount(), 5);
    popup->Show(true, false);
    // Once the VIP claim button shows, the card must already be face up.
    FrameWatch(*runtime).Until([&] { return popup->claimBtnVip->gameObject().activeSelf(); });
    EXPECT_TRUE(popup->vipCard->faceUp->activeSelf());
    EXPECT_EQ(popup->vipCard->textClassName->text, "Archer");
}

TEST_F(RewardUiPrefabTest, CoinBurstToastAndCoinTexts) {
    GameObject* counter = GameObject::Create("Counter", canvas);
    auto* money = counter->AddComponent<engine::Text>();
    EffectCoinClaim* burst = RewardUiPrefab::BuildCoinBurst(canvas, counter, money);
    EXPECT_EQ(burst->effectCoins.size(), static_cast<std::size_t>(RewardUiPrefab::kCoinImages));
    // The balance is stored before the burst. The counter ends at 500, not 700, so the 200 passed
    // to SpawnEffect is not added to the stored amount.
    Quenzo::Pool::Get<Quenzo::PlayerSecret>()->safeMoney = Quenzo::SafeLong(500);
    burst->SpawnEffect(200);
    FrameWatch(*runtime).Until([&] { return !burst->EffectCoins->activeSelf(); });
    EXPECT_EQ(money->text, "500");

    EffectToast* toast = RewardUiPrefab::BuildToast(canvas);
    toast->StartToast("Not Enough Space");
    EXPECT_EQ(toast->toastText->text, "Not Enough Space");

    EffectController* effects = RewardUiPrefab::BuildEffectController(canvas);
    // The first EffectCoinUI found must be the strength bar's, which ties this check to the order
    // of the children.
    EXPECT_EQ(effects->gameObject().GetComponentInChildren<EffectCoinUI>(true)->gameObject().name, "EffectStrengthBar");
    effects->StartEffectCoin({100, 100, 0}, 15);
    // Stops the test before the index below could read an empty list.
    ASSERT_EQ(effects->effectCoinListActive.size(), 1u);
    EXPECT_EQ(effects->effectCoinListActive[0]->text()->text, "15");
}

}  // namespace
