/*
 * Works out what an arena win or a chest pays and packs it into claim records. A win is first
 * settled as a card or gold, with amounts for the plain and the ad claim, and the resulting struct
 * then turns itself into two records. Chest rewards skip that struct and go straight into claims.
 * Multiplications saturate rather than wrap.
 */
#include "balance/FakePvpRewards.h"

#include <algorithm>

#include "state/NumberConvert.h"

using Quenzo::NumberConvert::SaturateToInt;

std::vector<Quenzo::ClaimData> PvpWinReward::Claims() const {
    Quenzo::ClaimData claim;
    claim.claimType = static_cast<int>(reward);
    // The value's meaning depends on claimType: a class number for a card, an amount for gold.
    claim.claimValue = IsCard() ? static_cast<int>(nextUnit) : SaturateToInt(static_cast<double>(rewardGold));
    Quenzo::ClaimData adClaim;
    adClaim.claimType = static_cast<int>(reward);
    adClaim.claimValue = IsCard() ? static_cast<int>(nextAdUnit) : SaturateToInt(static_cast<double>(rewardGoldAd));
    return {claim, adClaim};
}

int64_t FakePvpRewards::SaturatingTimes(int64_t value, int64_t factor) {
    int64_t out = 0;
    // On overflow the true product's sign picks the bound: operands of different sign give the
    // minimum, equal signs the maximum.
    if (__builtin_mul_overflow(value, factor, &out)) return (value < 0) != (factor < 0) ? INT64_MIN : INT64_MAX;
    return out;
}

PvpWinReward FakePvpRewards::WinReward(PvpRewardType opponentReward, int64_t nextGoldReward, int64_t currentPrice,
                                       bool hasEmptySlot, CharacterClass nextUnit, CharacterClass nextAdUnit) {
    PvpWinReward w;
    w.nextUnit = nextUnit;
    w.nextAdUnit = nextAdUnit;
    if (opponentReward == PvpRewardType::Gold || hasEmptySlot) {
        w.reward = opponentReward;
        w.rewardGold = nextGoldReward;
    } else {
        w.reward = PvpRewardType::Gold;
        // Without a slot, a price of 500 pays 500 for Card1 and 1000 for any other card.
        w.rewardGold = opponentReward == PvpRewardType::Card1 ? currentPrice : SaturatingTimes(currentPrice, 2);
    }
    // Based on nextGoldReward even when the plain claim has fallen back to the price, so the two
    // amounts need not be in the ratio 1 to 3.
    w.rewardGoldAd = SaturatingTimes(nextGoldReward, 3);
    return w;
}

int64_t FakePvpRewards::GoldOf(float multiply, int64_t currentPrice) {
    // The product is rounded as a float before widening, so a price of 16,777,217 times 1 gives
    // 16,777,216.
    return Quenzo::NumberConvert::TruncToLong(static_cast<double>(multiply * static_cast<float>(currentPrice)));
}

std::vector<Quenzo::ClaimData> FakePvpRewards::TreasureClaims(const Quenzo::RewardData& first,
                                                              const Quenzo::RewardData& second) {
    std::vector<Quenzo::ClaimData> claims(2);
    claims[0].claimType = static_cast<int>(first.character);
    claims[0].multiply = first.multiply;
    claims[1].claimType = static_cast<int>(second.character);
    claims[1].multiply = second.multiply;
    return claims;
}

CharacterGroupTier FakePvpRewards::TreasureTier(float multiply) {
    // A multiple of 3.7 gives 3 - 1 = 2; anything below 2 ends at 0, the first tier.
    const int tier = Quenzo::NumberConvert::TruncToInt(multiply) - 1;
    return static_cast<CharacterGroupTier>(std::clamp(tier, 0, static_cast<int>(CharacterGroupTier::Tier20)));
}
