/*
 * Game rules shared by fights and menus: weighted draws of unit classes, delays between
 * interstitials, enemy AI mode and line-ups for fake PvP opponents. SetClassData must run before
 * classes are looked up or drawn, since it fills both the lookup table and the list behind the
 * draws. The draws share m_ClassRatio as a work buffer and rewrite it each time. Fake opponents
 * come either from a text asset, loaded once and picked by level, or from simulated purchases that
 * use the same class weights.
 */
#include "state/Game.h"

#include <algorithm>

#include "core/MathHelper.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "state/ConfigAssets.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/PvpData.h"

namespace Quenzo {

// The talent value is truncated and raised to at least 1, so 2.9 sends 2 groups and 0.4 sends 1.
int Game::numGroupEnemySend() const {
    if (!isHaveDispatchTalent) return 1;
    if (!talentValueSource) {
        engine::Log::Warning("numGroupEnemySend: no talent values yet; sending 1 group");
        return 1;
    }
    const int groups = NumberConvert::TruncToInt(talentValueSource(TalentType::NumGroupAllySend));
    return groups < 1 ? 1 : groups;
}

// Tests the thresholds from the longest delay down, and the first one reached wins. A threshold of
// 0 switches its step off. With 20 required for 60 seconds, 10 for 45 and the two longer steps at
// 0, a count of 25 gives 60, 12 gives 45 and 5 gives 30.
float Game::DelayInterstitial() const {
    if (!isDynamicInter) return delayInterstitial;
    const int n = Pool::Get<PlayerSecret>()->GetNumberInterShow();
    const InterDelayConfig config = interDelayConfig ? *interDelayConfig : InterDelayConfig{};
    if (config.inter120CountRequire != 0 && n >= config.inter120CountRequire) return 120.0f;
    if (config.inter90CountRequire != 0 && n >= config.inter90CountRequire) return 90.0f;
    if (config.inter60CountRequire != 0 && n >= config.inter60CountRequire) return 60.0f;
    if (config.inter45CountRequire != 0 && n >= config.inter45CountRequire) return 45.0f;
    return 30.0f;
}

// Builds the lookup table aside, then refills classData and m_ClassRatio in step. Null entries are
// dropped here, which lets DrawClass dereference each element of classData without a check.
void Game::SetClassData(const std::vector<std::shared_ptr<ClassTierData>>& data) {
    ClassTable table;
    for (const auto& entry : data) {
        if (entry) table.Add(entry->unitClass, entry);
    }
    unitClassData = std::move(table);
    classData.clear();
    m_ClassRatio.clear();
    for (const auto& entry : data) {
        if (!entry) continue;
        classData.push_back(entry);
        m_ClassRatio.push_back(entry->weight);
    }
}

// Fills only the neutral lookup table. The random draws read classData, which stays untouched.
void Game::SetNeutralUnitClassData(const std::vector<std::shared_ptr<ClassTierData>>& data) {
    ClassTable table;
    for (const auto& entry : data) {
        if (entry) table.Add(entry->unitClass, entry);
    }
    neutralUnitClassData = std::move(table);
}

// Dereferences the table entry directly, so the class must have been installed through
// SetClassData.
ClassTierData& Game::GetClassData(CharacterClass unitClass) { return *unitClassData.At(unitClass); }

UnitValueConfig* Game::GetUnitTypeData(CharacterClass unitClass, CharacterGroupTier tier) {
    return GetClassData(unitClass).GetUnitValue(tier);
}

// Changes the offset that GetNextUnitClass adds to the card count. Until the next reset, the same
// count leads to the same seed.
void Game::ResetRandomUnitSeed() { randomUnitSeed = engine::Random::Range(0, 1000); }

// Locked and excluded classes get ratio 0 instead of being removed, so the drawn index still fits
// classData. With weights 5, 3, 2 and unlock levels 1, 1, 10, level 4 draws from 5, 3, 0.
CharacterClass Game::DrawClass(int level, const CharacterClass* excludeClass, int32_t seed) {
    m_ClassRatio.assign(classData.size(), 0);
    for (std::size_t i = 0; i < classData.size(); ++i) {
        const ClassTierData& entry = *classData[i];
        const bool locked = level < entry.unlockLevel;
        const bool excluded = excludeClass && entry.unitClass == *excludeClass;
        m_ClassRatio[i] = (locked || excluded) ? 0 : entry.weight;
    }
    MathHelper::SetRandomSeed(seed);
    if (classData.empty()) {
        engine::Log::Error("GetNextUnitClass: no unit classes installed");
        return CharacterClass::PunchMan;
    }
    const int index = MathHelper::GetRandomIndexByRatioList(m_ClassRatio, static_cast<int>(m_ClassRatio.size()));
    // An index outside the list falls back to the first class, whatever its ratio.
    if (index < 0 || static_cast<std::size_t>(index) >= classData.size()) return classData.front()->unitClass;
    return classData[static_cast<std::size_t>(index)]->unitClass;
}

// The seed depends only on the card count and the stored offset: count 3 with offset 7 gives seed
// 10. Asking again before the next purchase therefore repeats the same seed.
CharacterClass Game::GetNextUnitClass(int level, int numberCardBuy) {
    // The sum wraps like the 32-bit addition it stands for instead of overflowing.
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(numberCardBuy) + static_cast<uint32_t>(randomUnitSeed));
    return DrawClass(level, nullptr, seed);
}

// Takes a fresh seed from the engine's generator, so the card count has no influence here.
CharacterClass Game::GetNextUnitClass(int level, int /*numberCardBuy*/, CharacterClass excludeClass) {
    const int32_t seed = engine::Random::Range(0, 100);
    return DrawClass(level, &excludeClass, seed);
}

CharacterClass Game::GetRandomUnitClassByRatio(int level) {
    const int32_t seed = engine::Random::Range(0, 100);
    return DrawClass(level, nullptr, seed);
}

int Game::CountClassUnlock(int level) const {
    int count = 0;
    // A class of weight 0 adds nothing to the draw, so it does not count as unlocked.
    for (const auto& entry : classData)
        if (entry && level >= entry->unlockLevel && entry->weight > 0) ++count;
    return count;
}

// powerEnemyAI acts as a percentage: at 30, a roll below 30 picks the perfect move, otherwise
// perfect dead. At 0 no roll is below it, so the result is perfect dead. A negative value turns
// the AI off and clears all three flags.
void Game::SetEnemyPerfectFromPowerAI() {
    if (powerEnemyAI < 0.0f) {
        isEnemyAI = false;
        isEnemyPerfectMove = false;
        isEnemyPerfectDead = false;
        return;
    }
    isEnemyAI = true;
    const float r = engine::Random::Range(0.0f, 100.0f);
    if (r < powerEnemyAI)
        SetEnemyPerfectMove();
    else
        SetEnemyPerfectDead();
}

// Does nothing once data is present. A missing text or a failed parse leaves dataFakePvp empty, so
// a later call tries again.
void Game::LoadFakePvpData() {
    if (!dataFakePvp.empty()) return;
    const std::string name(ConfigAssets::FakePvpDataText);
    try {
        const auto text = engine::Resources::TryLoadText(name);
        if (!text) return;
        const nlohmann::ordered_json doc = engine::Resources::ParseJson(text->text, name);
        const auto& data = doc.at("data");
        if (!data.is_object() || data.empty()) throw std::invalid_argument("\"data\" holds no record");
        // The one record under "data": a collection of per-level entries.
        const auto& entries = data.begin().value();
        if (!entries.is_array() && !entries.is_object()) throw std::invalid_argument("the record is not a collection");
        for (const auto& entry : entries) {
            // Skipped entries take no slot, so a level's index counts only the entries that are
            // kept.
            if (!entry.is_structured() || entry.empty()) continue;
            std::vector<nlohmann::ordered_json> lineups;
            for (const auto& lineup : entry) lineups.push_back(lineup);
            dataFakePvp.push_back(std::move(lineups));
        }
    } catch (const std::exception& e) {
        // Drops the levels read before the error, so that a half-read table is never used.
        dataFakePvp.clear();
        engine::Log::Error("LoadFakePvpData: " + name + ": " + e.what());
    }
}

// With a nonzero balance version this is true for any level, even one without loaded data.
// GetDataFakePvp therefore checks the range itself.
bool Game::IsHasDataFakePvp(int level) const {
    if (pvpBalanceVersion != 0) return true;
    return level >= 0 && static_cast<std::size_t>(level) < dataFakePvp.size();
}

// Generates the line-up on first request and stores it in the record. Later calls return the same
// list, even if totalUnitCount has changed since.
std::vector<std::shared_ptr<GroupUnit>>& Game::GetFakePvpData(PvpTuskelData& tuskel) {
    if (!tuskel.listTotalUnit) tuskel.listTotalUnit = GenerateFakePvpData(tuskel.totalUnitCount);
    return *tuskel.listTotalUnit;
}

// Simulates the purchases one by one: each drawn class goes in at tier 1, and merging runs before
// the next purchase. The class weights and the merge buffer come from the pooled Game.
std::vector<std::shared_ptr<GroupUnit>> Game::GenerateFakePvpData(int unitPurchaseCount) {
    engine::Log::Info("GenerateFakePvpData: " + engine::NumberText::ToString(static_cast<int32_t>(unitPurchaseCount)));
    Game& game = *Pool::Get<Game>();
    std::vector<std::shared_ptr<GroupUnit>> list;
    // Negative counts give an empty list, and the upper bound limits the work, since each purchase
    // searches the list and runs a merge check.
    const int purchases = std::clamp(unitPurchaseCount, 0, 3000);
    for (int i = 0; i < purchases; ++i) {
        const CharacterClass unitClass = game.GetRandomUnitAllClass();
        // Reuses the first empty group before growing the list.
        auto empty = std::find_if(list.begin(), list.end(), [](const auto& g) { return g && g->IsEmpty(); });
        if (empty != list.end()) {
            (*empty)->unitClass = unitClass;
            (*empty)->unitTier = CharacterGroupTier::Tier1;
        } else {
            // The last argument is the size before the push, which equals the new group's index.
            list.push_back(std::make_shared<GroupUnit>(unitClass, CharacterGroupTier::Tier1, static_cast<int>(list.size())));
        }
        GroupUnit::CheckAutoMerge(list, game.m_MergeScratch);
    }
    return list;
}

// Uses the weights of all classes, with no unlock level and no reseeding. The ratios are rewritten
// in full because DrawClass may have left zeros in the shared buffer.
CharacterClass Game::GetRandomUnitAllClass() {
    m_ClassRatio.resize(classData.size());
    for (std::size_t i = 0; i < classData.size(); ++i) m_ClassRatio[i] = classData[i] ? classData[i]->weight : 0;
    if (classData.empty()) return CharacterClass::PunchMan;
    const int index = MathHelper::GetRandomIndexByRatioList(m_ClassRatio, static_cast<int>(m_ClassRatio.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= classData.size() || !classData[static_cast<std::size_t>(index)])
        return classData.front() ? classData.front()->unitClass : CharacterClass::PunchMan;
    return classData[static_cast<std::size_t>(index)]->unitClass;
}

std::optional<std::vector<GroupUnit>> Game::GetDataFakePvp(int level) {
    if (!IsHasDataFakePvp(level) || level < 0 || static_cast<std::size_t>(level) >= dataFakePvp.size()) return std::nullopt;
    const auto& lineups = dataFakePvp[static_cast<std::size_t>(level)];
    if (lineups.empty()) return std::nullopt;
    const auto& lineup = lineups[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lineups.size())))];
    auto ints = [](const nlohmann::ordered_json& a) {
        return a.is_array() && std::all_of(a.begin(), a.end(), [](const auto& v) { return v.is_number_integer(); });
    };
    // The first array sets the number of groups; the other two may be longer, and their surplus is
    // ignored.
    if (!lineup.is_array() || lineup.size() != 3 || !ints(lineup[0]) || !ints(lineup[1]) || !ints(lineup[2]) ||
        lineup[1].size() < lineup[0].size() || lineup[2].size() < lineup[0].size()) {
        engine::Log::Warning("GetDataFakePvp: the line-up of level " + engine::NumberText::ToString(static_cast<int32_t>(level)) +
                             " is not three arrays of ints");
        return std::nullopt;
    }
    std::vector<GroupUnit> groups;
    // Reads the three arrays in parallel: [[2,4],[1,1],[0,3]] gives the groups (2,1,0) and
    // (4,1,3).
    for (std::size_t i = 0; i < lineup[0].size(); ++i)
        groups.emplace_back(static_cast<CharacterClass>(lineup[0][i].get<int>()),
                            static_cast<CharacterGroupTier>(lineup[1][i].get<int>()), lineup[2][i].get<int>());
    return groups;
}

bool Game::IsActiveBuyUnitWithAds() const {
    if (Pool::Get<PlayerSecret>()->level < 1) return false;
    // An ordinary purchase in this fight blocks the ad offer only when both the card type and the
    // limit flag ask for it. An ad purchase blocks it in every case.
    if (openCardType == OpenCardType::Tier1AndTier2 && isLimitAdsToBuyUnit && isBuyUnitInThisFight) return false;
    return !isBuyUnitAdsInThisFight;
}

}  // namespace Quenzo
