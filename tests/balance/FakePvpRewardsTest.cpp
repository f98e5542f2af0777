// What a PvP win and the arena's chest pay, and how they are recorded.
#include <gtest/gtest.h>

#include <climits>

#include "balance/FakePvpRewards.h"

namespace {

using C = CharacterClass;
using R = PvpRewardType;


TEST(FakePvpRewardsTest, WinRewardByOpponentAndFreeSlot) {
    struct Case {
        const char* name;
        R opponent;
        bool freeSlot;
        R reward;
        int64_t gold;
        std::vector<int> claimValues;
    };
    const int64_t g = 500, price = 220;
    // A card needs a free slot. Without one it is paid in gold, the price once for Card1 and twice
    // for Card3 (2 * 220 = 440), and the reward itself turns to Gold. claimValues holds the plain
    // and the ad gold for a gold reward, and the two classes for a card.
    const Case cases[] = {
        {"gold opponent", R::Gold, true, R::Gold, 500, {500, 1500}},
        {"gold opponent, full board", R::Gold, false, R::Gold, 500, {500, 1500}},
        {"one card", R::Card1, true, R::Card1, 500, {static_cast<int>(C::RockThrower), static_cast<int>(C::BatMan)}},
        {"one card, full board: the price", R::Card1, false, R::Gold, 220, {220, 1500}},
        {"three stars, full board: twice the price", R::Card3, false, R::Gold, 440, {440, 1500}},
        {"three stars", R::Card3, true, R::Card3, 500, {static_cast<int>(C::RockThrower), static_cast<int>(C::BatMan)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PvpWinReward w = FakePvpRewards::WinReward(c.opponent, g, price, c.freeSlot, C::RockThrower, C::BatMan);
        EXPECT_EQ(w.reward, c.reward);
        EXPECT_EQ(w.rewardGold, c.gold);
        EXPECT_EQ(w.rewardGoldAd, 1500) << "the ad offers 3 x the gold opponent's reward";
        const auto claims = w.Claims();
        ASSERT_EQ(claims.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // The claim type follows the reward given, not the opponent beaten, so a Card1 win on
            // a full board is claimed as Gold.
            EXPECT_EQ(claims[static_cast<std::size_t>(i)].claimType, static_cast<int>(c.reward));
            EXPECT_EQ(claims[static_cast<std::size_t>(i)].claimValue, c.claimValues[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(FakePvpRewards::WinReward(R::Card3, g, price, true, C::PunchMan, C::PunchMan).CardTier(), CharacterGroupTier::Tier2);
    EXPECT_EQ(FakePvpRewards::WinReward(R::Card1, g, price, true, C::PunchMan, C::PunchMan).CardTier(), CharacterGroupTier::Tier1);
}

// Gold beyond the 32 bits of a claim record is kept at the largest value, not wrapped.
TEST(FakePvpRewardsTest, ClaimValuesSaturate) {
    // The 64-bit fields keep the full sums, 3 * 5'000'000'000 for the ad. Both exceed INT_MAX, so
    // the cut happens when the claims are made.
    const PvpWinReward w = FakePvpRewards::WinReward(R::Gold, int64_t{5'000'000'000}, 0, true, C::PunchMan, C::PunchMan);
    EXPECT_EQ(w.rewardGold, 5'000'000'000);
    EXPECT_EQ(w.rewardGoldAd, 15'000'000'000);
    const auto claims = w.Claims();
    EXPECT_EQ(claims[0].claimValue, INT_MAX);
    EXPECT_EQ(claims[1].claimValue, INT_MAX);
    // Doubling this price and tripling this gold would both overflow 64 bits, so the products have
    // to stop at INT64_MAX.
    const PvpWinReward huge = FakePvpRewards::WinReward(R::Card3, INT64_MAX, INT64_MAX, false, C::PunchMan, C::PunchMan);
    EXPECT_EQ(huge.rewardGold, INT64_MAX);
    EXPECT_EQ(huge.rewardGoldAd, INT64_MAX);
}

TEST(FakePvpRewardsTest, ChestRows) {
    EXPECT_EQ(FakePvpRewards::GoldOf(1.5f, 220), 330);
    EXPECT_EQ(FakePvpRewards::GoldOf(0.3f, 10), 3);
    EXPECT_EQ(FakePvpRewards::GoldOf(3.0f, 0), 0);
    Quenzo::RewardData gold;
    gold.character = C::None;
    gold.multiply = 4.0f;
    Quenzo::RewardData card;
    card.character = C::StickMan;
    card.multiply = 2.0f;
    // The row without a character is claimed as type 100, the card row under the number of its
    // class. The gold claim comes first.
    const auto claims = FakePvpRewards::TreasureClaims(gold, card);
    EXPECT_EQ(claims[0].claimType, 100);
    EXPECT_FLOAT_EQ(claims[0].multiply, 4.0f);
    EXPECT_EQ(claims[1].claimType, static_cast<int>(C::StickMan));
    // A card's multiply is read as a tier number: the fraction is dropped, so 1.9 is Tier1, and
    // the result is held between Tier1 and Tier20, where 0 and 40 end up.
    EXPECT_EQ(FakePvpRewards::TreasureTier(2.0f), CharacterGroupTier::Tier2);
    EXPECT_EQ(FakePvpRewards::TreasureTier(1.9f), CharacterGroupTier::Tier1);
    EXPECT_EQ(FakePvpRewards::TreasureTier(0.0f), CharacterGroupTier::Tier1);
    EXPECT_EQ(FakePvpRewards::TreasureTier(40.0f), CharacterGroupTier::Tier20);
}

}  // namespace
