#pragma once
// The current prices and enemy armies, computed on every read from the player record, the main
// configuration and the game state (through an IFormulaSource), and from the talent value of the
// unit price discount (through an ITalentValueSource). A scene component without lifecycle work,
// found by type by its callers; it also works unattached, which is how tests drive it.
//
// Enemy compositions are ordered lists of (tier, count) from the highest tier down; a count of 0
// or below makes no unit. Diagnostics of the compositions go to the log at Info level.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "balance/IFormulaSource.h"
#include "balance/ITalentValueSource.h"
#include "core/BaseBehaviour.h"
#include "state/CharacterGroupTier.h"
#include "state/FormulaData.h"
#include "state/OrderedDictionary.h"

using TierCount = std::pair<CharacterGroupTier, int>;
using TierCountList = std::vector<TierCount>;

class FormulaController : public BaseBehaviour {
public:
    FormulaController() = default;
    explicit FormulaController(std::shared_ptr<IFormulaSource> source,
                               std::shared_ptr<ITalentValueSource> talents = nullptr);

    // The records read. Without a source set, a RecordFormulaSource over the shared records is
    // made on first use; without a talent source, every talent value is 0.
    void SetSource(std::shared_ptr<IFormulaSource> source);
    void SetTalentValueSource(std::shared_ptr<ITalentValueSource> talents);
    IFormulaSource& Source();
    ITalentValueSource& TalentValues();
    const FormulaData& Formula() { return Source().Formula(); }

    // Enemies of the current level: EnemyCountNerf(level + 1 + o), o = floor(levelOffset) when
    // Game.skipLevelOffset is set, else 0.
    int EnemyCount();
    // Price of the next unit card: goldPerCard in fixed-money mode, else the card price chain of
    // the cards counted, discounted by the LowerUnitPrice talent and truncated.
    int64_t CurrentRecruitPrice();
    // The price a card is bought for: CurrentRecruitPrice, with the talent discount also applied to
    // goldPerCard in fixed-money mode.
    int64_t CurrentRecruitPriceTalentApply();
    // Price of the next board slot; INT64_MAX when no further slot has a price.
    int64_t CurrentBuyLandPrice();
    // UpgradeTalentPrice of the sum of all talent levels.
    int64_t CurrentUpgradeTalentPrice();
    // Price of raising the talent total from `level` to `level + 1`.
    int64_t UpgradeTalentPrice(int level);

    // The composition used when Game.isEnemyMergeFixedAmount is false. numberBossUnit is set to 0.
    TierCountList GetNumberEnemyCountNew(int& numberBossUnit);
    // The composition used when Game.isEnemyMergeFixedAmount is true: at most
    // Game.enemyMergeFixedAmount units (below 1 counts as 1); scaleEnemy is the size scale of every
    // enemy (1 unless the army is all Tier10 with units to spare).
    TierCountList GetNumberEnemyCountNew3(float& scaleEnemy);
    // Alternative compositions that the game does not use.
    TierCountList GetNumberEnemyCount(int& numberBossUnit);
    TierCountList GetNumberEnemyCountNew2(int& numberBossUnit);
    TierCountList GetNumberEnemyDataWorld2(int& numberBossUnit, int level);

    // Sum over the entries (tier, cp) of characterCP of cp times the count of that tier (a tier
    // without a count counts 0).
    static float GetSumCP(const Quenzo::OrderedDictionary<CharacterGroupTier, float>& characterCP,
                          const Quenzo::OrderedDictionary<CharacterGroupTier, int>& characterCount);
    // The power of two of a tier's worth in Tier1 units: Tier4 1, Tier5 2, Tier6 5, Tier9 6, Tier10 7, else 0.
    static int GetPowerFormTier(CharacterGroupTier tier);

    // Developer printouts: "Level n: count" for levels 0 to 29 (the level is restored afterwards),
    // and "Card n: price" for cards 1 to 119.
    void TestEnemyCount();
    void TestCardPrice();

private:
    float RecruitDiscountMultiplier();

    std::shared_ptr<IFormulaSource> m_Source;
    std::shared_ptr<ITalentValueSource> m_Talents;
};
