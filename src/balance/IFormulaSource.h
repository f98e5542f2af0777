#pragma once
// What the balance formulas read from the player record, the main configuration and the game
// state record. FormulaController asks for it on every read, so a price read after a purchase
// already reflects the purchase. RecordFormulaSource reads the shared records; tests give their own.
#include <cstdint>
#include <vector>

#include "state/FormulaData.h"

// The player record's inputs (PlayerSecret).
struct FormulaPlayerState {
    int level = 0;                 // 0-based level index
    float levelOffset = 0.0f;      // added (floored) to the level when Game.skipLevelOffset is set
    int numberCardBuy = 0;         // unit cards got so far
    int numberCardBuyWithAds = 0;  // of those, the ones got by watching an ad
    int64_t slotsOwned = 0;        // length of PlayerSecret.groups
    int64_t talentLevelSum = 0;    // sum of all levels in PlayerSecret.talentLevelDictionary
};

// The game state record's switches (Game), with its defaults.
struct FormulaSwitches {
    int fixedMoneyVer = 0;  // non-zero: fixed-money mode
    int goldPerCard = 220;
    bool isCardPriceCountAds = false;
    bool skipLevelOffset = false;
    int enemyMergeVersion = 0;
    bool isEnemyMergeFixedAmount = false;
    int enemyMergeFixedAmount = 50;

    bool isFixedMoney() const { return fixedMoneyVer != 0; }
};

class IFormulaSource {
public:
    virtual ~IFormulaSource() = default;

    virtual FormulaPlayerState Player() = 0;
    // Sets the player's level index (used by the developer printout of enemy counts only).
    virtual void SetPlayerLevel(int level) = 0;

    // The main configuration (BaseGameConfig).
    virtual const FormulaData& Formula() = 0;
    virtual int FirstSlotBuy() = 0;
    virtual const std::vector<int>& SlotPrice() = 0;
    virtual const std::vector<int>& SlotPriceFixedV1() = 0;
    virtual const std::vector<int>& SlotPriceFixedV2() = 0;

    virtual FormulaSwitches Switches() = 0;
};
