/*
 * Looks up talent values and draws the next talent to upgrade by weight. Build() picks one of two
 * tables on first use and derives an index from talent to row and a list of the talents with a
 * positive weight; the lookups and the draw depend on both. These caches last until ClearCaches().
 * ComputeWeights() produces one weight per index entry in index order, which lets DrawTalent() map
 * a drawn position back to its talent.
 */
#include "balance/TalentTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/MathHelper.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

// Needed after a table is replaced, as Build() does nothing while m_Built is set. Missing rows are
// also reported anew afterwards.
void TalentTable::ClearCaches() {
    m_Built = false;
    m_Active.reset();
    m_Dictionary.Clear();
    m_Available.clear();
    m_ReportedMissing.clear();
}

void TalentTable::Build(bool isHaveDispatchTalent) {
    // The flag counts only for the call that builds; later calls get the same table whatever they
    // pass, until ClearCaches().
    if (m_Built) return;
    // Set before the table check, so a missing table is logged once and not on every lookup.
    m_Built = true;
    m_Active = (isHaveDispatchTalent && talentItemEntityV2) ? talentItemEntityV2 : talentItemEntityV1;
    m_Dictionary.Clear();
    m_Available.clear();
    if (!m_Active) {
        engine::Log::Error("TalentTable: no talent table is set");
        return;
    }
    for (std::size_t i = 0; i < m_Active->Params.size(); ++i) {
        const Row& row = m_Active->Params[i];
        if (row.talentType == TalentType::None) continue;
        if (m_Dictionary.ContainsKey(row.talentType)) {
            engine::Log::Error("TalentTable: " + TalentTypes::Name(row.talentType) + " is listed twice; the first row counts");
            continue;
        }
        // Stores the position in Params, which can differ from the position in the dictionary
        // because skipped rows leave gaps.
        m_Dictionary.Add(row.talentType, i);
        if (row.weight > 0) m_Available.push_back(row.talentType);
    }
}

const Quenzo::OrderedDictionary<TalentType, std::size_t>& TalentTable::TalentDictionary(bool isHaveDispatchTalent) {
    Build(isHaveDispatchTalent);
    return m_Dictionary;
}

const std::vector<TalentType>& TalentTable::ListAvailableTalent(bool isHaveDispatchTalent) {
    Build(isHaveDispatchTalent);
    return m_Available;
}

// The pointer leads into the active table's Params and must not be kept past a change of that
// table.
const TalentTable::Row* TalentTable::RowAt(std::size_t index) const {
    if (!m_Active || index >= m_Active->Params.size()) return nullptr;
    return &m_Active->Params[index];
}

const TalentTable::Row* TalentTable::FindRow(TalentType talentType, bool isHaveDispatchTalent) {
    Build(isHaveDispatchTalent);
    const std::size_t* index = m_Dictionary.Find(talentType);
    return index ? RowAt(*index) : nullptr;
}

void TalentTable::ReportMissing(TalentType talentType) {
    // Each talent is logged once, since values may be read very often.
    if (std::find(m_ReportedMissing.begin(), m_ReportedMissing.end(), talentType) != m_ReportedMissing.end()) return;
    m_ReportedMissing.push_back(talentType);
    engine::Log::Error("TalentTable: the talent table has no row for " + TalentTypes::Name(talentType) +
                       "; it reads 0");
}

float TalentTable::GetTalentValue(TalentType talentType, int level, bool isHaveDispatchTalent) {
    const Row* row = FindRow(talentType, isHaveDispatchTalent);
    if (!row || row->levelParams.empty()) {
        ReportMissing(talentType);
        return 0.0f;
    }
    // The last usable entry: maxLevel 10 with 6 entries gives 5, so level 8 reads entry 5. A
    // negative maxLevel is raised to 0 below, because std::clamp needs its upper bound not to be
    // under the lower one.
    const int top = std::min(row->maxLevel, static_cast<int>(row->levelParams.size()) - 1);
    const int clamped = std::clamp(level, 0, std::max(top, 0));
    return row->levelParams[static_cast<std::size_t>(clamped)].value;
}

float TalentTable::GetTalentValue(TalentType talentType, Quenzo::PlayerSecret& player, bool isHaveDispatchTalent) {
    return GetTalentValue(talentType, player.GetTalentLevel(talentType), isHaveDispatchTalent);
}

float TalentTable::GetTalentValueLastLevel(TalentType talentType, Quenzo::PlayerSecret& player,
                                           bool isHaveDispatchTalent) {
    // At level 0 this asks for level -1, which the clamp turns into entry 0, the same value as at
    // level 1.
    const int level = player.GetTalentLevel(talentType);
    // The level is at least 0, so level - 1 cannot overflow.
    return GetTalentValue(talentType, level - 1, isHaveDispatchTalent);
}

std::string TalentTable::GetTalentName(TalentType talentType) {
    // The enum value indexes the name array, so anything that is not a talent must stop here.
    if (!TalentTypes::IsTalent(talentType)) return {};
    return std::string(TalentName[static_cast<int>(talentType)]);
}

std::string TalentTable::GetTalentDescription(TalentType talentType, float value) {
    if (!TalentTypes::IsTalent(talentType)) return {};
    std::string text(TalentDescription[static_cast<int>(talentType)]);
    // The value is floored before it is shown: 12.7 reads "12". Only the first {0} is replaced,
    // and a text without one stays as it is.
    const std::string shown = engine::NumberText::ToString(Quenzo::NumberConvert::FloorToInt(value));
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, shown);
    return text;
}

int TalentTable::UpgradeTalentCount(const Quenzo::PlayerSecret& player) {
    int64_t sum = 0;
    for (const auto& [talent, level] : player.talentLevelDictionary) sum += level;
    return Quenzo::NumberConvert::SaturateToInt(static_cast<double>(sum));
}

int TalentTable::MaxUpgradeCount(bool isHaveDispatchTalent) {
    Build(isHaveDispatchTalent);
    int64_t sum = 0;
    for (const auto& [talent, index] : m_Dictionary)
        if (const Row* row = RowAt(index)) sum += row->maxLevel;
    return Quenzo::NumberConvert::SaturateToInt(static_cast<double>(sum));
}

bool TalentTable::IsUpgradeMax(const Quenzo::PlayerSecret& player, bool isHaveDispatchTalent) {
    // Compares totals, not single talents. Without a table the maximum is 0, so this is true for a
    // total of 0.
    return UpgradeTalentCount(player) >= MaxUpgradeCount(isHaveDispatchTalent);
}

void TalentTable::ComputeWeights(Quenzo::PlayerSecret& player, bool isHaveDispatchTalent, std::vector<int>& weights) {
    Build(isHaveDispatchTalent);
    weights.clear();
    for (const auto& [talent, index] : m_Dictionary) {
        const Row* row = RowAt(index);
        const int level = player.GetTalentLevel(talent);
        if (!row || level >= row->maxLevel) {
            // A maxed talent still gets an entry, as skipping it would shift the positions
            // DrawTalent() relies on.
            weights.push_back(0);
            continue;
        }
        bool any = false;
        int lowest = std::numeric_limits<int>::max();
        for (const auto& [entry, entryLevel] : player.talentLevelDictionary) {
            // Only talents with a positive weight count for the lowest level, so one that cannot
            // be drawn does not hold the others back.
            if (std::find(m_Available.begin(), m_Available.end(), entry) == m_Available.end()) continue;
            any = true;
            lowest = std::min(lowest, entryLevel);
        }
        // Keeps levels close together: with a lowest level of 2, a talent at 6 is held back and
        // one at 5 is not. If the player has no drawable talent on record, every weight becomes 0
        // and the draw gives None.
        const bool heldBack = !any || static_cast<int64_t>(level) - 4 >= lowest;
        weights.push_back(heldBack ? 0 : std::max(row->weight, 0));
    }
}

TalentType TalentTable::DrawTalent(Quenzo::PlayerSecret& player, bool isHaveDispatchTalent) {
    ComputeWeights(player, isHaveDispatchTalent, m_Weights);
    nlohmann::ordered_json drawn = nlohmann::ordered_json::array();
    nlohmann::ordered_json raw = nlohmann::ordered_json::array();
    int64_t sum = 0;
    for (std::size_t i = 0; i < m_Weights.size(); ++i) {
        drawn.push_back(m_Weights[i]);
        sum += m_Weights[i];
    }
    // The table's own weights, logged after the adjusted ones so that the two lines can be
    // compared entry by entry.
    for (const auto& [talent, index] : m_Dictionary)
        if (const Row* row = RowAt(index)) raw.push_back(row->weight);
    engine::Log::Info(drawn.dump());
    engine::Log::Info(raw.dump());
    // With nothing left to draw, return before the random pick, which needs a positive total.
    if (sum <= 0) return TalentType::None;
    const int index = MathHelper::GetRandomIndexByRatioList(m_Weights, static_cast<int>(m_Weights.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= m_Dictionary.Count()) return TalentType::None;
    return (m_Dictionary.begin() + index)->first;
}
