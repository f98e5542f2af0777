#pragma once
// The rules of an enemy line-up that need no scene: which army a level set-up builds, the class of
// each line-up unit by its index, the boss of a boss level and of a bonus-boss level, and the grid
// the waiting units stand in.
#include <climits>

#include "engine/Math.h"
#include "state/CharacterClass.h"

class EnemyLineUp {
public:
    // Where a level's army comes from, in the order the set-up asks.
    enum class Source {
        LevelFile,       // the developer's level-design test is running
        Cheat,           // the console's line-up
        FakePvp,         // a PvP battle whose opponent's army was built
        BonusBoss,       // bonus-boss levels on, shown level a multiple of 10
        BossAndFormula,  // boss levels on, shown level a multiple of 10: a boss, then the formula army
        Formula,         // the balance formulas' army
    };
    struct SourceInputs {
        bool isLevelDesignTest = false;
        bool isCheatEnemyUnits = false;
        bool isPvpArmyBuilt = false;  // a PvP battle and the fake opponent's army was made
        bool isHaveBonusBossLevel = false;
        bool isHasLevelBoss = false;
        int storedLevel = 0;  // PlayerSecret.level (the bonus-boss test reads it)
        int level = 0;        // the level being set up (the boss test reads it)
    };
    static Source ChooseSource(const SourceInputs& in);

    // unlockLevelEnemy of the classes the choice tests; a class missing from the table never unlocks.
    struct EnemyUnlocks {
        int giantTanker = INT_MAX;
        int doggyRunner = INT_MAX;
        int batMan = INT_MAX;
        int grenadeThrower = INT_MAX;
    };
    // The class of line-up unit `index` at shown level L: PunchMan up to index 4, then by index
    // mod 10 (a locked class gives PunchMan; 7 gives GrenadeThrower only with bomb units on, else
    // RockThrower).
    static CharacterClass GetNextEnemyClass(int index, int shownLevel, const EnemyUnlocks& unlocks, bool isHaveBombUnit);

    // Boss levels: every shown level n that is a multiple of 10; the boss by n mod 30.
    static bool IsTenthLevel(int shownLevel) { return shownLevel % 10 == 0; }
    static CharacterClass BossClassOfLevel(int shownLevel);
    // The three line-up bosses, by index mod 3.
    static CharacterClass BossClassByIndex(int index);
    // The index AddEnemyUnit gets for the bonus boss of stored level `level` (shown 10, 20, 30 ...
    // give 0, 1, 2, 0 ...).
    static int BonusBossIndex(int storedLevel);

    // The grid place of unit i of n, in the formation parent's space: rows of min(10, a) units 0.5
    // apart centred on x 2.25, a = ceil(sqrt(n)), the row index i div a going away from the road
    // (+z for allies, -z for enemies).
    static engine::Vector3 GridPosition(int i, int n, bool isAlly);
};
