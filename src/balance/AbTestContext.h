#pragma once
// What the A/B results and variants work on: the game state record, the main configuration, the
// battle side (IAbTestTarget) and the variant assets, with the operations that several results
// share. The variant assets are shared objects; the operations change the objects in force in
// place (class entries, the pooled timing table), as the game expects.
#include <memory>

#include "balance/IAbTestTarget.h"
#include "state/BaseGameConfig.h"
#include "state/ClassUnlockABTest.h"
#include "state/Game.h"
#include "state/SetClassData.h"
#include "state/SkarvelTimeConfig.h"

struct AbTestAssets {
    std::shared_ptr<ClassUnlockABTest> classUnlockAbTest0;
    std::shared_ptr<ClassUnlockABTest> classUnlockAbTest1;
    std::shared_ptr<ClassUnlockABTest> classUnlockAbTest2;
    std::shared_ptr<SkarvelTimeConfig> timeConfig0;
    std::shared_ptr<SkarvelTimeConfig> timeConfig1;
    std::shared_ptr<SkarvelTimeConfig> timeConfigV3;

    // The shipped variant assets (ConfigAssets).
    static AbTestAssets LoadShipped();
};

class AbTestContext {
public:
    AbTestContext(Quenzo::Game& game, BaseGameConfig& config, IAbTestTarget& target, const AbTestAssets& assets)
        : game(game), config(config), target(target), assets(assets) {}

    Quenzo::Game& game;
    BaseGameConfig& config;
    IAbTestTarget& target;
    const AbTestAssets& assets;

    // Each row, in list order: the class entry in force (Game::unitClassData) takes its unlock
    // levels. A class without an entry is skipped with a warning; no variant, a warning.
    void SetupUnlockLevelABTest(const ClassUnlockABTest* variant);
    // Range i of the pooled timing table takes x and y of range i of `timing`.
    void SetupTimeConfig(const SkarvelTimeConfig* timing);
    // The neutral units: BaseGameConfig's set, Pool's set and Game's neutral table.
    void SwitchNeutralSet(const std::shared_ptr<SetClassData>& set);
    // The unit classes: BaseGameConfig::classTierData and Game's class table.
    void SwitchClassSet(const std::shared_ptr<SetClassData>& set);
    // The draw weight of the grenade thrower's entry in force (none: a warning).
    void SetGrenadeThrowerWeight(int weight);
    // What every variant of the test of 2019-10-07 shares: a 60 s gap between interstitials, none
    // at a class unlock, no limit on ads for units, the level offset, the bomb unit and the unlock
    // tutorial screen.
    void SetRules20191007();
    // The daily-reward variants: calendar or daily gift, the calendar's reward set, user classes,
    // the full shop and the dispatch talent; the special offer is on in each.
    void SetDailyRewardVariant(bool dailyCalendar, std::shared_ptr<ShopDataConfig> calendarData, bool userClassification,
                               bool fullShop, bool dispatchTalent, bool dailyGift);
};
