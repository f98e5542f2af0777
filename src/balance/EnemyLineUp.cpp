/*
 * Decides what an enemy army is made of and where its units stand. A set-up first picks the army's
 * source, then classes come from index and level rules, and the grid function places the units.
 * Everything is computed from the arguments, with no randomness, so equal inputs give the same
 * line-up.
 */
#include "balance/EnemyLineUp.h"

#include <algorithm>

EnemyLineUp::Source EnemyLineUp::ChooseSource(const SourceInputs& in) {
    if (in.isLevelDesignTest) return Source::LevelFile;
    if (in.isCheatEnemyUnits) return Source::Cheat;
    if (in.isPvpArmyBuilt) return Source::FakePvp;
    // Asked before the ordinary boss, so it wins when both switches are on; stored level 9 is
    // shown level 10.
    if (in.isHaveBonusBossLevel && (in.storedLevel + 1) % 10 == 0) return Source::BonusBoss;
    if (in.isHasLevelBoss && IsTenthLevel(in.level + 1)) return Source::BossAndFormula;
    return Source::Formula;
}

CharacterClass EnemyLineUp::GetNextEnemyClass(int index, int shownLevel, const EnemyUnlocks& unlocks, bool isHaveBombUnit) {
    using C = CharacterClass;
    // Because of this early return, the cases 0, 3 and 4 below first apply at indexes 10, 13 and
    // 14.
    if (index <= 4) return C::PunchMan;
    auto unlocked = [shownLevel](int unlockLevel) { return shownLevel >= unlockLevel; };
    switch (index % 10) {
        case 0: return unlocked(unlocks.giantTanker) ? C::GiantTanker : C::PunchMan;
        case 3: return unlocked(unlocks.doggyRunner) ? C::DoggyRunner : C::PunchMan;
        case 4: return unlocked(unlocks.batMan) ? C::BatMan : C::PunchMan;
        case 7: return unlocked(unlocks.grenadeThrower) && isHaveBombUnit ? C::GrenadeThrower : C::RockThrower;
        case 1:
        case 5:
        case 8: return C::RockThrower;
        default: return C::PunchMan;  // 2, 6, 9
    }
}

CharacterClass EnemyLineUp::BossClassOfLevel(int shownLevel) {
    switch (shownLevel % 30) {
        case 10: return CharacterClass::BossPunchMan;
        case 20: return CharacterClass::BossGiantTanker;
        default: return CharacterClass::BossBatMan;
    }
}

CharacterClass EnemyLineUp::BossClassByIndex(int index) {
    constexpr CharacterClass kBosses[] = {CharacterClass::BossPunchMan, CharacterClass::BossGiantTanker,
                                          CharacterClass::BossBatMan};
    // The remainder of a negative index is negative in C++; adding 3 and reducing again keeps it
    // in 0 to 2, so -1 gives 2.
    return kBosses[((index % 3) + 3) % 3];
}

int EnemyLineUp::BonusBossIndex(int storedLevel) { return ((storedLevel - 9) / 10) % 3; }

engine::Vector3 EnemyLineUp::GridPosition(int i, int n, bool isAlly) {
    int a = 0;
    while (a * a < n) ++a;
    // With n = 0 the width is 0, and the next line returns the origin before the divisions by c
    // and a.
    const int c = std::min(10, a);
    if (c <= 0) return {};
    const float s = isAlly ? 1.0f : -1.0f;
    // For n = 10, a and c are 4, so columns run from 1.5 to 3.0; unit 5 stands in column 1 at x
    // 2.0, row 1.
    const float x = (5.0f - 0.5f * static_cast<float>(c)) * 0.5f + static_cast<float>(i % c) * 0.5f;
    const float z = static_cast<float>(i / a) * s * 0.5f;
    return {x, 0.0f, z};
}
