// The claim-reward path with the real battle controller and board: rewards granted on the board and
// into the balance, and a sequence saved before a restart resumed only once the resumed purchase
// card is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CardDailyGift.h"
#include "battle/DailyGift.h"
#include "battle/EffectToast.h"
#include "battle/GroupOpenCard.h"
#include "battle/LevelFlowTestSupport.h"
#include "battle/RewardUiPrefab.h"
#include "meta/ClaimRewardController.h"

namespace {

using flow_test::LevelFlowFixture;
using Quenzo::ResourceType;

// Each test calls BuildFlow, after which the claim controller and its popup exist. It then raises
// a claim event or resumes a saved sequence, waits for the claim button and presses it. Results
// are read from the player record, the balance and the event bus. The claim pointer belongs to the
// current scene, so it must not be kept across a second SetUp.
class ClaimRewardFlowTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        config->defaultUnlockGroups = "1,2,3,4";
        // The hook is stored here and fills in claim when it runs, so claim and popup() are usable
        // only after BuildFlow.
        moreControllers = [this](engine::GameObject& host) {
            claim = engine::GameObject::Create("ClaimRewardController", &host)->AddComponent<Quenzo::ClaimRewardController>();
            claim->rewardClaim = RewardUiPrefab::BuildRewardPopup("RewardClaim", nullptr);
        };
    }
    DailyGift& popup() { return *claim->rewardClaim.Get(); }
    // Uses activeInHierarchy, so a button that is itself active still counts as hidden while the
    // popup above it is off.
    bool ClaimShown() { return popup().claimBtnVip->gameObject().activeInHierarchy(); }
    std::string CardText() {
        return popup().vipCard->textClassName->text + ": " + popup().vipCard->textClassDescription->text;
    }
    int EmptySlots() {
        int n = 0;
        for (const auto& g : player().groups) n += g->IsEmpty() ? 1 : 0;
        return n;
    }
    static RewardConfigExtend Reward(ResourceType type, float multiply, CharacterClass unit = CharacterClass::PunchMan) {
        RewardConfigExtend r;
        r.type = type;
        r.multiply = multiply;
        r.unit = unit;
        r.count = 1;
        return r;
    }
    Quenzo::ClaimRewardController* claim = nullptr;
};

TEST_F(ClaimRewardFlowTest, RewardsReachTheBoardAndTheBalance) {
    BuildFlow([this] { player().safeMoney = Quenzo::SafeLong(100); });
    const std::size_t slots = player().groups.size();
    // The single empty slot is what lets the tanker card be accepted, since the raise below passes
    // false for its flag.
    ASSERT_EQ(EmptySlots(), 1);
    bool taken = false;
    Quenzo::Events::RaiseShowClaimReward(
        this, std::vector<RewardConfigExtend>{Reward(ResourceType::Card, 2, CharacterClass::GiantTanker),
                                              Reward(ResourceType::Land, 1), Reward(ResourceType::Gold, 1)},
        false, [&](bool t) { taken = t; });
    // The answer arrives during the raise, before a card has been claimed.
    EXPECT_TRUE(taken);
    ASSERT_TRUE(RunUntil([this] { return ClaimShown(); }, 2.0f));
    EXPECT_EQ(CardText(), "Big Brother: He is big. He smash them all.");
    popup().claimBtnVip->Press();
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::SPAWN_UNITS_BUY), 1);
    EXPECT_EQ(EmptySlots(), 1) << "the tanker took the empty slot, the land gave one";
    EXPECT_EQ(player().groups.size(), slots + 1);
    bool placed = false;
    // A multiply of 2 on a card reward becomes Tier2 on the board.
    for (const auto& g : player().groups)
        placed |= g->unitClass == CharacterClass::GiantTanker && g->unitTier == CharacterGroupTier::Tier2;
    EXPECT_TRUE(placed);
    ASSERT_TRUE(RunUntil([this] { return ClaimShown(); }, 2.0f));
    // Land shows no card, so gold comes next. The price is read while that card is up, and with a
    // multiply of 1 the amount equals it.
    const int64_t price = gc().CurrentPrice();
    EXPECT_EQ(CardText(), "Gold: Get " + std::to_string(price) + " gold");
    popup().claimBtnVip->Press();
    EXPECT_EQ(gc().Balance(), 100 + price);
    EXPECT_FALSE(popup().gameObject().activeSelf());

    // Not enough space: refused with the toast, nothing granted.
    const int cards = player().numberCardBuy;
    // One slot is empty by now and two cards are asked for. As taken was left true by the first
    // raise, a false here also proves that the callback ran again.
    Quenzo::Events::RaiseShowClaimReward(this, std::vector<RewardConfigExtend>{Reward(ResourceType::Card, 1), Reward(ResourceType::Card, 1)},
                                         false, [&](bool t) { taken = t; });
    EXPECT_FALSE(taken);
    EXPECT_TRUE(gc().effectToast->gameObject().activeSelf());
    EXPECT_EQ(gc().effectToast->toastText->text, "Not Enough Space");
    EXPECT_EQ(player().numberCardBuy, cards);
}

TEST_F(ClaimRewardFlowTest, SavedSequenceWaitsForTheResumedPurchaseCard) {
    // A record saved with a purchase card open and a claim sequence in progress.
    BuildFlow([this] {
        player().safeMoney = Quenzo::SafeLong(0);
        auto& claims = *player().saveClaimData;
        claims.purchaseUnit = std::vector<Quenzo::ClaimData>{{0, 0, 0.0f}};
        Quenzo::ClaimRewardData sequence;
        sequence.rewards = {Reward(ResourceType::Gold, 1)};
        sequence.isShown = true;
        // An amount unlike the current price shows whether the resumed card uses the saved value
        // or works it out again.
        sequence.value = 777;
        claims.claimReward = std::vector<Quenzo::ClaimRewardData>{sequence};
    });
    // Running the fixture's own teardown and setup stands for the restart. The BuildFlow that
    // follows gets no callback, so the record is not filled in a second time.
    TearDown();
    SetUp();
    BuildFlow();
    ASSERT_EQ(state(), State::OpeningCard);
    // Gives the claim controller 120 frames in which it could wrongly open its popup while the
    // purchase card is still up.
    Frame(120);
    EXPECT_FALSE(popup().gameObject().activeSelf()) << "no claim behind the card";
    GroupOpenCard& panel = *gc().groupOpenCard.Get();
    ASSERT_TRUE(panel.buttonClaim->gameObject().activeInHierarchy());
    panel.buttonClaim->Press();
    ASSERT_EQ(state(), State::Init);
    ASSERT_TRUE(RunUntil([this] { return ClaimShown(); }, 2.0f));
    EXPECT_EQ(CardText(), "Gold: Get 777 gold") << "the amount fixed before the restart";
    popup().claimBtnVip->Press();
    // The balance started at 0, so exactly 777 means the saved reward was paid once.
    EXPECT_EQ(gc().Balance(), 777);
    EXPECT_FALSE(claim->HasPending());
}

}  // namespace
