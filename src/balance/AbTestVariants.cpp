/*
 * Applies the A/B values held by this install on top of the concluded results, then the settings
 * from the remote store and a few fixed overrides. A test without a value is skipped, so the
 * results' settings remain. For two tests, a marker in the protected store separates installs that
 * began under the newer rules from older ones, which get older settings. The parts write to the
 * same fields, so their order decides which value stays.
 */
#include "balance/AbTestVariants.h"

#include "engine/Log.h"
#include "services/IAnalyticABTestService.h"
#include "services/IDataService.h"
#include "services/ServicesController.h"

using Quenzo::Game;

// The pointer refers into the configuration's own list, so it must not be kept across a change to
// that list.
const Quenzo::ABTestConfig* AbTestVariants::NewestTest(Quenzo::ServicesController& services) {
    const auto& tests = services.Config().abTestConfigs;
    return tests.empty() ? nullptr : &tests.back();
}

void AbTestVariants::ApplyLiveVariants(AbTestContext& c, Quenzo::IAnalyticABTestService& abTest) {
    auto live = [&](std::string_view key, auto&& apply) {
        // Without the HasValue test, an absent key would apply variant 0 and overwrite the
        // results.
        if (abTest.HasValue(key)) apply(abTest.GetValue(key, 0));
    };
    // Values 2 and 3 give 60 s, others 30 s. If AB_20191007 is held too, the next line sets 60 s
    // whatever was chosen here.
    live("AB_20190930", [&](int v) { c.target.SetFullAdsDelayTime((v == 2 || v == 3) ? 60.0f : 30.0f); });
    live("AB_20191007", [&](int v) { UpdateAbValue20191007(c, v); });
    live("AB_20200429", [&](int v) { UpdateAbTestBrantic20200429(c, v); });
    live("AB_20200603", [&](int v) { UpdateAbTestBrantic20200603(v); });
}

void AbTestVariants::ApplyInstallMarkers(AbTestContext& c, Quenzo::IAnalyticABTestService& abTest,
                                         Root::IDataService& secure, bool isNewInstall) {
    Game& g = c.game;
    // With the marker set, the results stand. Otherwise a held test value decides, a new install
    // gets the marker, and an older install goes back to money version 0.
    if (!secure.GetBool(USER_AFTER_20200408, false)) {
        if (abTest.HasValue("AB_20200401")) {
            const int v = abTest.GetValue("AB_20200401", 0);
            // Value 3 gives version 1 and 220 gold, value 2 gives version 2 and 360 gold, value 0
            // gives version 0 and 220 gold.
            g.fixedMoneyVer = (v == 1 || v == 3) ? 1 : (v == 2 ? 2 : 0);
            g.goldPerCard = v == 2 ? 360 : 220;
        } else if (isNewInstall) {
            // Saved at once, because on a later start this install no longer counts as new and
            // would fall into the branch for older users.
            secure.SetBool(USER_AFTER_20200408, true);
            secure.Save();
        } else {
            g.fixedMoneyVer = 0;
        }
    }
    if (!secure.GetBool(USER_AFTER_20200506, false)) {
        if (abTest.HasValue("AB_20200506")) {
            engine::Log::Info("result for user 20200506");
            UpdateAbTestBrantic20200506(c, abTest.GetValue("AB_20200506", 0));
        } else if (isNewInstall) {
            engine::Log::Info("result for new user");
            secure.SetBool(USER_AFTER_20200506, true);
            secure.Save();
        } else {
            engine::Log::Info("result for user after 20200506");
            ResultAbValueBrantic20200506ForOldUser(c);
        }
    }
}

void AbTestVariants::SetRemoteConfigData(AbTestContext& c, Root::IDataService& remote) {
    // The current value is the fallback, so a key missing from the store changes nothing.
    c.target.SetFullAdsDelayTime(remote.GetFloat(REMOTE_TIME_FULL_AD, c.target.FullAdsDelayTime()));
    c.game.popupRateUsType = remote.GetInt(REMOTE_RATE_US, c.game.popupRateUsType);
    c.target.SetPopUpRateUsFromRemoteConfig();
}

void AbTestVariants::OverrideAB(Game& game) {
    game.isHaveNoAdSubscribe = false;
    game.isUnitPooling = true;
    game.isHaveBonusBossLevel = false;
}

void AbTestVariants::UpdateAbValue20191007(AbTestContext& c, int v) {
    Game& g = c.game;
    c.SetRules20191007();
    c.SetGrenadeThrowerWeight(1);
    // At most one of these three flags is on. They also clear what the results set: cameraAllyOnly
    // stays true only for value 4.
    g.bouncyActiveButton = v == 3;
    g.cameraAllyOnly = v == 4;
    g.haveLowChanceToBuy2StarUnit = v == 5;
    const auto& a = c.assets;
    c.SetupUnlockLevelABTest(v == 2 ? a.classUnlockAbTest2.get() : v == 1 ? a.classUnlockAbTest1.get()
                                                                          : a.classUnlockAbTest0.get());
}

// Values 1 and 2 show the calendar, with the V3 and V4 rewards. Other values give the daily gift
// instead, and 3, 4 and 5 add user classes, dispatch talent and the full shop respectively.
void AbTestVariants::UpdateAbTestBrantic20200429(AbTestContext& c, int v) {
    const bool calendar = v == 1 || v == 2;
    c.SetDailyRewardVariant(calendar, v == 1 ? c.config.dailyCalendarDataV3 : c.config.dailyCalendarDataV4, v == 3,
                            v == 5, v == 4, !calendar);
}

void AbTestVariants::UpdateAbTestBrantic20200603(int v) {
    Game::maxUnitTier = v != 0 ? CharacterGroupTier::Tier20 : CharacterGroupTier::Tier10;
}

// Undoes the calendar and dispatch talent from the result of 20200506 and gives older installs the
// daily gift.
void AbTestVariants::ResultAbValueBrantic20200506ForOldUser(AbTestContext& c) {
    c.SetDailyRewardVariant(false, c.config.dailyCalendarDataV3, false, false, false, true);
}
