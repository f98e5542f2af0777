#include "state/Game.h"

#include "core/MathHelper.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

int Game::numGroupEnemySend() const {
    if (!isHaveDispatchTalent) return 1;
    if (!talentValueSource) {
        engine::Log::Warning("numGroupEnemySend: no talent values yet; sending 1 group");
        return 1;
    }
    return NumberConvert::TruncToInt(talentValueSource(TalentType::NumGroupAllySend));
}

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

void Game::SetNeutralUnitClassData(const std::vector<std::shared_ptr<ClassTierData>>& data) {
    ClassTable table;
    for (const auto& entry : data) {
        if (entry) table.Add(entry->unitClass, entry);
    }
    neutralUnitClassData = std::move(table);
}

ClassTierData& Game::GetClassData(CharacterClass unitClass) { return *unitClassData.At(unitClass); }

UnitValueConfig* Game::GetUnitTypeData(CharacterClass unitClass, CharacterGroupTier tier) {
    return GetClassData(unitClass).GetUnitValue(tier);
}

void Game::ResetRandomUnitSeed() { randomUnitSeed = engine::Random::Range(0, 1000); }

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
    if (index < 0 || static_cast<std::size_t>(index) >= classData.size()) return classData.front()->unitClass;
    return classData[static_cast<std::size_t>(index)]->unitClass;
}

CharacterClass Game::GetNextUnitClass(int level, int numberCardBuy) {
    // The sum wraps like the 32-bit addition it stands for instead of overflowing.
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(numberCardBuy) + static_cast<uint32_t>(randomUnitSeed));
    return DrawClass(level, nullptr, seed);
}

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
    for (const auto& entry : classData)
        if (entry && level >= entry->unlockLevel && entry->weight > 0) ++count;
    return count;
}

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

bool Game::IsActiveBuyUnitWithAds() const {
    if (Pool::Get<PlayerSecret>()->level < 1) return false;
    if (openCardType == OpenCardType::Tier1AndTier2 && isLimitAdsToBuyUnit && isBuyUnitInThisFight) return false;
    return !isBuyUnitAdsInThisFight;
}

}  // namespace Quenzo
