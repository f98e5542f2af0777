#pragma once
// The rewards of the fake PvP arena as rules: what a win pays and how it is recorded as pending
// claims, and the gold of a chest row. The arena controller shows and grants them.
//
// Gold multiples are single precision: m x price is a float product, truncated.
#include <cstdint>
#include <vector>

#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"
#include "state/ClaimData.h"
#include "state/PvpData.h"
#include "state/RewardData.h"

struct PvpWinReward {
    PvpRewardType reward = PvpRewardType::Gold;  // what the claim pays (gold when a card has no slot)
    int64_t rewardGold = 0;                      // the claim's gold (a gold reward)
    int64_t rewardGoldAd = 0;                    // the ad claim's gold: 3 x the gold opponent's reward
    CharacterClass nextUnit = CharacterClass::PunchMan;    // the claim's card
    CharacterClass nextAdUnit = CharacterClass::PunchMan;  // the ad claim's card

    bool IsCard() const { return reward != PvpRewardType::Gold; }
    // The tier of a card: Tier2 for the three-star reward, else Tier1.
    CharacterGroupTier CardTier() const {
        return reward == PvpRewardType::Card3 ? CharacterGroupTier::Tier2 : CharacterGroupTier::Tier1;
    }
    // The pending claims [claim, ad claim]: type = the reward, value = the card's class or the
    // gold, saturated to the 32-bit range the record holds.
    std::vector<Quenzo::ClaimData> Claims() const;
};

class FakePvpRewards {
public:
    // A win against an opponent carrying `opponentReward`: a card reward needs an empty owned slot,
    // otherwise it pays gold instead: the price for one card, twice the price for the three-star
    // card. A gold reward pays `nextGoldReward`; the ad claim always offers 3 x nextGoldReward.
    static PvpWinReward WinReward(PvpRewardType opponentReward, int64_t nextGoldReward, int64_t currentPrice,
                                  bool hasEmptySlot, CharacterClass nextUnit, CharacterClass nextAdUnit);

    // value x factor, saturated at the 64-bit bounds.
    static int64_t SaturatingTimes(int64_t value, int64_t factor);
    // trunc(multiply x price) in single precision (saturated).
    static int64_t GoldOf(float multiply, int64_t currentPrice);
    // The pending claims of the chest's two rewards: type = the row's class, multiply = its multiple.
    static std::vector<Quenzo::ClaimData> TreasureClaims(const Quenzo::RewardData& first, const Quenzo::RewardData& second);
    // The tier of a unit row of the chest: its multiple truncated, minus 1, within Tier1 to Tier20.
    static CharacterGroupTier TreasureTier(float multiply);
};
