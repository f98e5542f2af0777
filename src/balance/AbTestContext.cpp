/*
 * Carries out the changes that A/B results and variants have in common, on the game record, the
 * main configuration and the pooled objects. Where one setting lives in several places, such as
 * the neutral units, a single method updates them together so that they agree. A missing asset or
 * entry is logged as a warning and leaves the current values standing, so one absent variant does
 * not stop the steps after it.
 */
#include "balance/AbTestContext.h"

#include "core/Pool.h"
#include "engine/Log.h"
#include "state/ConfigAssets.h"

// The number in each field matches the index or name it is loaded from; the appliers pick variants
// by these fields, so a swap here would change the meaning of a test value.
AbTestAssets AbTestAssets::LoadShipped() {
    using Quenzo::ConfigAssets;
    AbTestAssets a;
    a.classUnlockAbTest0 = ConfigAssets::LoadClassUnlockABTest(ConfigAssets::ClassUnlockABTestNames[0]);
    a.classUnlockAbTest1 = ConfigAssets::LoadClassUnlockABTest(ConfigAssets::ClassUnlockABTestNames[1]);
    a.classUnlockAbTest2 = ConfigAssets::LoadClassUnlockABTest(ConfigAssets::ClassUnlockABTestNames[2]);
    a.timeConfig0 = ConfigAssets::LoadTimeConfigVariant(ConfigAssets::TimeConfig0Name);
    a.timeConfig1 = ConfigAssets::LoadTimeConfigVariant(ConfigAssets::TimeConfig1Name);
    a.timeConfigV3 = ConfigAssets::LoadTimeConfigVariant(ConfigAssets::TimeConfigV3Name);
    return a;
}

void AbTestContext::SetupUnlockLevelABTest(const ClassUnlockABTest* variant) {
    if (!variant) {
        engine::Log::Warning("SetupUnlockLevelABTest: no unlock variant is set");
        return;
    }
    // Rows apply one by one, so a skipped row does not undo earlier ones, and if a class occurs
    // twice the later row wins.
    for (const ClassUnlock& row : variant->classUnlocks) {
        // Find gives a pointer to the stored entry; both a class not found and an entry that holds
        // null are skipped.
        auto* entry = game.unitClassData.Find(row.characterClass);
        if (!entry || !*entry) {
            engine::Log::Warning("SetupUnlockLevelABTest: no class entry for " + CharacterClasses::Name(row.characterClass));
            continue;
        }
        (*entry)->unlockLevel = row.unlockLevel;
        (*entry)->unlockLevelEnemy = row.unlockLevelEnemy;
    }
}

void AbTestContext::SetupTimeConfig(const SkarvelTimeConfig* timing) {
    if (!timing) {
        engine::Log::Warning("SetupTimeConfig: no timing variant is set");
        return;
    }
    // The list of a copy is empty until filled, so both lists are read from objects of their own.
    SkarvelTimeConfig source = *timing;
    // Ranges are paired by position up to the shorter list: with 3 ranges in the variant and 5 in
    // the pool, ranges 0 to 2 change and 3 and 4 keep their values. The pooled ranges are written
    // in place, so code that already holds them sees the new times.
    auto& from = source.GetListTimeVector();
    auto& to = Quenzo::Pool::Get<SkarvelTimeConfig>()->GetListTimeVector();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        to[i]->x = from[i]->x;
        to[i]->y = from[i]->y;
    }
}

// A null set returns before the first write, so the three places are either all switched or all
// left alone.
void AbTestContext::SwitchNeutralSet(const std::shared_ptr<SetClassData>& set) {
    if (!set) {
        engine::Log::Warning("SwitchNeutralSet: no neutral set");
        return;
    }
    config.setNeutralUnits(set);
    // From here Pool::Get<SetClassData> yields the neutral set.
    Quenzo::Pool::Set<SetClassData>(set);
    game.SetNeutralUnitClassData(set->classTierData);
}

void AbTestContext::SwitchClassSet(const std::shared_ptr<SetClassData>& set) {
    if (!set) {
        engine::Log::Warning("SwitchClassSet: no class set");
        return;
    }
    config.classTierData = set->classTierData;
    // The game is given the table just stored in the configuration, so both work from the same
    // data.
    game.SetClassData(config.classTierData);
}

void AbTestContext::SetGrenadeThrowerWeight(int weight) {
    auto* entry = game.unitClassData.Find(CharacterClass::GrenadeThrower);
    if (!entry || !*entry) {
        engine::Log::Warning("SetGrenadeThrowerWeight: no grenade-thrower entry");
        return;
    }
    (*entry)->weight = weight;
}

// Writes the whole group of flags on each call, so nothing of an earlier daily-reward variant
// remains when another is applied over it. The calendar data is stored even when the calendar
// itself is off.
void AbTestContext::SetDailyRewardVariant(bool dailyCalendar, std::shared_ptr<ShopDataConfig> calendarData,
                                          bool userClassification, bool fullShop, bool dispatchTalent, bool dailyGift) {
    game.isHaveDailyCalendar = dailyCalendar;
    config.setDailyCalendarData(std::move(calendarData));
    game.isHaveUserClassification = userClassification;
    game.isHaveFullShop = fullShop;
    game.isHaveDispatchTalent = dispatchTalent;
    game.isHaveDailyGift = dailyGift;
    game.isHaveSpecialOffer = true;
}

void AbTestContext::SetRules20191007() {
    target.SetFullAdsDelayTime(60.0f);
    game.removeInterOnUnlockLevel = true;
    game.isLimitAdsToBuyUnit = false;
    game.skipLevelOffset = true;
    game.isHaveBombUnit = true;
    game.isHaveUnlockTutorialScreen = true;
}
