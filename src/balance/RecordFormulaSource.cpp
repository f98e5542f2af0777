/*
 * Turns the shared records into the plain inputs of the formulas. Player() and Switches() return
 * copies that do not follow later changes, while the configuration getters return references into
 * the record itself. A record passed to the constructor takes the place of the pooled one and is
 * not owned here.
 */
#include "balance/RecordFormulaSource.h"

#include "core/Pool.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

Quenzo::PlayerSecret& RecordFormulaSource::PlayerSecret() {
    return m_PlayerSecret ? *m_PlayerSecret : *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
}

::BaseGameConfig& RecordFormulaSource::BaseGameConfig() {
    return m_BaseGameConfig ? *m_BaseGameConfig : *Quenzo::Pool::Get<::BaseGameConfig>();
}

// Unlike the two lookups above, the pooled pointer is stored, so this object stays with the first
// Game it gets.
Quenzo::Game& RecordFormulaSource::Game() {
    if (!m_Game) m_Game = Quenzo::Pool::Get<Quenzo::Game>();
    return *m_Game;
}

FormulaPlayerState RecordFormulaSource::Player() {
    const Quenzo::PlayerSecret& p = PlayerSecret();
    FormulaPlayerState s;
    s.level = p.level;
    s.levelOffset = p.levelOffset;
    s.numberCardBuy = p.numberCardBuy;
    s.numberCardBuyWithAds = p.numberCardBuyWithAds;
    s.slotsOwned = static_cast<int64_t>(p.groups.size());
    // Summed in int64_t; the caller clamps it to int.
    for (const auto& [talent, level] : p.talentLevelDictionary) s.talentLevelSum += level;
    return s;
}

// Writes to the live record, so a caller that only tries out levels must restore the old one.
void RecordFormulaSource::SetPlayerLevel(int level) { PlayerSecret().level = level; }

const FormulaData& RecordFormulaSource::Formula() { return BaseGameConfig().formulaData; }

int RecordFormulaSource::FirstSlotBuy() { return BaseGameConfig().firstSlotBuy; }

const std::vector<int>& RecordFormulaSource::SlotPrice() { return BaseGameConfig().slotPrice; }

const std::vector<int>& RecordFormulaSource::SlotPriceFixedV1() { return BaseGameConfig().slotPriceFixedV1(); }

const std::vector<int>& RecordFormulaSource::SlotPriceFixedV2() { return BaseGameConfig().slotPriceFixedV2(); }

FormulaSwitches RecordFormulaSource::Switches() {
    const Quenzo::Game& g = Game();
    FormulaSwitches s;
    s.fixedMoneyVer = g.fixedMoneyVer;
    s.goldPerCard = g.goldPerCard;
    s.isCardPriceCountAds = g.isCardPriceCountAds;
    s.skipLevelOffset = g.skipLevelOffset;
    s.enemyMergeVersion = g.enemyMergeVersion;
    s.isEnemyMergeFixedAmount = g.isEnemyMergeFixedAmount;
    s.enemyMergeFixedAmount = g.enemyMergeFixedAmount;
    return s;
}
