// The A/B application at start-up: the net state of a new install after the concluded results,
// and how stored variants, test definitions and install markers change it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "balance/AbTestApplication.h"
#include "balance/AbTestResults.h"
#include "balance/AbTestVariants.h"
#include "core/CheatCode.h"
#include "core/Pool.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "services/HubTestSupport.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

using Quenzo::Game;
using Quenzo::Pool;

// The battle side, recorded.
class RecordingTarget : public IAbTestTarget {
public:
    float FullAdsDelayTime() override { return fullAdsDelayTime; }
    void SetFullAdsDelayTime(float seconds) override { fullAdsDelayTime = seconds; }
    void SetBonusBossConfigAllyCantLose() override { bonusBossAllyCantLose = true; }
    // The switches and the hold-fight reset share one list of texts, so a test can check their
    // order as well as their values; a call with false reads "no-thanks off".
    void SetupGameOverAbButton(bool isHaveNoThank) override { calls.push_back(std::string("no-thanks ") + Flag(isHaveNoThank)); }
    void ResetHoldFight() override { calls.push_back("reset hold fight"); }
    void SetLevelProgressBar(bool on) override { calls.push_back(std::string("level bar ") + Flag(on)); }
    void ShowTalentButton(bool on) override { calls.push_back(std::string("talent button ") + Flag(on)); }
    void SetupCameraABTest() override { ++cameraSetups; }
    void SetAbBattleArea(int value) override { arenaLayouts.push_back(value); }
    void ShopReLayout() override { ++shopLayouts; }
    void SetPopUpRateUsFromRemoteConfig() override { ++rateUsRefreshes; }
    void InitLevel(int level) override { initLevels.push_back(level); }

    static const char* Flag(bool b) { return b ? "on" : "off"; }

    // None of the tests expects 45, so a delay of 30, 60 or 75 proves that start-up wrote it.
    float fullAdsDelayTime = 45.0f;
    bool bonusBossAllyCantLose = false;
    int cameraSetups = 0;
    std::vector<int> arenaLayouts;
    int shopLayouts = 0;
    int rateUsRefreshes = 0;
    std::vector<int> initLevels;
    std::vector<std::string> calls;
};

// Variant assets whose values tell them apart: unlock variant k puts StickMan at 100 + k; timing
// variant k has range i = (100k + i, 100k + i + 0.5).
std::shared_ptr<ClassUnlockABTest> SentinelUnlock(int k) {
    auto a = std::make_shared<ClassUnlockABTest>();
    // The two numbers are unlockLevel and unlockLevelEnemy: variant 2 gives StickMan 102 and 202,
    // and Archer 112 and 212.
    a->classUnlocks = {{CharacterClass::StickMan, 100 + k, 200 + k}, {CharacterClass::Archer, 110 + k, 210 + k}};
    return a;
}
// Fills a default table in place through the pointers its list holds; variant 3 turns range 1 into
// 301 to 301.5.
std::shared_ptr<SkarvelTimeConfig> SentinelTiming(int k) {
    auto t = std::make_shared<SkarvelTimeConfig>();
    auto& ranges = t->GetListTimeVector();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i]->x = static_cast<float>(100 * k) + static_cast<float>(i);
        ranges[i]->y = ranges[i]->x + 0.5f;
    }
    return t;
}

// Runs start-ups on recognisable variant assets; a test then reads the outcome from game, config,
// target, console or the stored markers. Tests with more than one start call Restart in between,
// because Start itself leaves the recorded calls in place.
class AbTestApplicationTest : public services_test::HubFixture {
protected:
    // The base fixture goes first, as the later steps build on it. Cache and game state are then
    // cleared so that settings changed by an earlier start do not reach the next one.
    void SetUp() override {
        HubFixture::SetUp();
        engine::Settings::SetAssetsFolder(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets");
        engine::Resources::ClearCache();
        Game::ResetForTests();
        assets.classUnlockAbTest0 = SentinelUnlock(0);
        assets.classUnlockAbTest1 = SentinelUnlock(1);
        assets.classUnlockAbTest2 = SentinelUnlock(2);
        // The three tables start at 100, 200 and 300, so the first range alone tells which one was
        // applied; 300 means timeConfigV3.
        assets.timeConfig0 = SentinelTiming(1);
        assets.timeConfig1 = SentinelTiming(2);
        assets.timeConfigV3 = SentinelTiming(3);
    }
    void TearDown() override {
        Game::ResetForTests();
        HubFixture::TearDown();
    }
    // A new process on the same data folder (what was saved stays), or on a fresh one.
    void Restart(bool freshData) {
        // Runs the fixture's own pair by hand. The framework calls TearDown once more at the end
        // of the test, so the calls stay balanced only if SetUp follows here.
        TearDown();
        if (freshData) std::filesystem::remove(PrefsFile());
        SetUp();
        // Brings counters, lists and the 45-second delay back to their starting values; otherwise
        // calls of the previous start would be counted again.
        target = RecordingTarget{};
    }

    // The shipped configuration, installed as the data controller does.
    void PrimeRecords() {
        config = Quenzo::ConfigAssets::LoadBaseGameConfig();
        // The pool and the fixture hold the same object, so a step that changes the pooled
        // configuration is visible through config.
        Pool::Set<BaseGameConfig>(config);
        Pool::Set<SkarvelTimeConfig>(std::make_shared<SkarvelTimeConfig>(*Quenzo::ConfigAssets::LoadSkarvelTimeConfig()));
        game = Pool::Get<Game>();
        // Class data must be in the game before InitABTest, since steps of the results change
        // entries such as the grenade thrower's weight.
        game->SetClassData(config->classTierData);
        game->SetNeutralUnitClassData(config->neutralUnits()->classTierData);
    }

    // The shipped services configuration, or the given test definitions.
    static std::shared_ptr<Quenzo::ServicesConfig> ShippedServices() {
        std::string error;
        auto c = Quenzo::ServicesConfig::LoadFile(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets/ServicesConfig.json", error);
        // An expectation, not an assertion, because ASSERT macros need a function that returns
        // void. A load failure is reported with its text and the test goes on with an empty
        // configuration.
        EXPECT_TRUE(c.has_value()) << error;
        return std::make_shared<Quenzo::ServicesConfig>(c.value_or(Quenzo::ServicesConfig{}));
    }
    static Quenzo::ABTestConfig Test(std::string key, int variants) {
        Quenzo::ABTestConfig t;
        t.KeyName = std::move(key);
        // Names and ratios are pushed together, so both lists have the same length. Two variants
        // give v0 and v1 with ratio 1 each.
        for (int i = 0; i < variants; ++i) {
            t.ListEventsAB.push_back("v" + std::to_string(i));
            t.ListRandomRatio.push_back(1);
        }
        return t;
    }

    // One start-up: the hub (an old install when the plain store says so), then InitABTest.
    void Start(std::shared_ptr<Quenzo::ServicesConfig> services, bool oldInstall = false,
               std::function<void()> beforeInit = nullptr) {
        // Has to be stored before Build, so that the hub already finds it when it tells a new
        // install from an old one.
        if (oldInstall) engine::PreferenceStore::Default().SetInt(Quenzo::ServicesController::SERVICE_FIRST_TIME, 0);
        Build(false, services);
        console = engine::GameObject::Create("Console")->AddComponent<QuenzoModules::CheatCode>();
        PrimeRecords();
        // Runs once the hub and the records exist but before the application does, so values
        // stored here are already present when InitABTest looks for them.
        if (beforeInit) beforeInit();
        application = std::make_shared<AbTestApplication>(target, assets);
        application->InitABTest(hub, console);
    }
    bool Marker(const char* key) { return hub->DataSecure()->GetBool(key, false); }
    // Returns the live entry in the game's class table, not a copy; the class must be in the
    // table, because the pointer is dereferenced without a check.
    Quenzo::ClassTierData& Entry(CharacterClass c) { return *game->unitClassData.At(c); }

    AbTestAssets assets;
    RecordingTarget target;
    std::shared_ptr<BaseGameConfig> config;
    Game* game = nullptr;
    QuenzoModules::CheatCode* console = nullptr;
    // Held by shared pointer so that a test can drop the owner while the console entry still
    // exists.
    std::shared_ptr<AbTestApplication> application;
};

TEST_F(AbTestApplicationTest, ResultsAreTwentyTwoNamedStepsInDateOrder) {
    const auto steps = AbTestResults::Steps();
    // Stops here on a wrong count, since the indexed checks below would read past the end of a
    // shorter list.
    ASSERT_EQ(steps.size(), 22u);
    EXPECT_EQ(steps.front().name, "ResultAbValue20191007");
    EXPECT_EQ(steps[6].name, "TimeConfig1");
    EXPECT_EQ(steps[7].name, "ResultAbValueBrantic20191227");
    EXPECT_EQ(steps.back().name, "ResultAbValueBrantic20200603");
}

// A fresh install with the shipped configuration: every setting of the rule set.
TEST_F(AbTestApplicationTest, NetStateOfANewInstall) {
    Start(ShippedServices());
    // The expected values hold for a new install; an old one gets other money, gift and calendar
    // settings, so the test stops here if the hub disagrees.
    ASSERT_TRUE(hub->IsNewUser());
    const Game& g = *game;
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto n = [](auto v) { return engine::NumberText::ToString(v); };
    struct Row {
        const char* setting;
        std::string actual;
        std::string expected;
    };
    // The actual column is evaluated here, after Start, so the rows show the end state and not the
    // steps on the way. Where the question is which variant object is in force, the row compares
    // pointers, not contents. The unlock row reads 102/202, which comes from SentinelUnlock(2). An
    // arena layout of -1 would mean that none was applied.
    const Row rows[] = {
        {"fullAdsDelayTime", n(target.fullAdsDelayTime), "30"},
        {"maxUnitTier", n(static_cast<int32_t>(Game::maxUnitTier)), n(static_cast<int32_t>(CharacterGroupTier::Tier10))},
        {"battleTime", n(g.battleTime), "20"},
        {"goldPerCard", n(g.goldPerCard), "220"},
        {"fixedMoneyVer", n(g.fixedMoneyVer), "1"},
        {"isFixedMoneyLose", b(g.isFixedMoneyLose), "false"},
        {"isHaveBonusBossLevel", b(g.isHaveBonusBossLevel), "false"},
        {"isHasLevelBoss", b(g.isHasLevelBoss), "false"},
        {"isHaveReviveUnit", b(g.isHaveReviveUnit), "false"},
        {"isAllyAlwaysLiveInBonusBoss", b(g.isAllyAlwaysLiveInBonusBoss), "true"},
        {"bonus-boss settings ally can't lose", b(target.bonusBossAllyCantLose), "true"},
        {"isItemDropInFight", b(g.isItemDropInFight), "false"},
        {"isHoldFight", b(g.isHoldFight), "false"},
        {"isEffectCoinBurst", b(g.isEffectCoinBurst), "true"},
        {"isHaveAdditionalStrengthBar", b(g.isHaveAdditionalStrengthBar), "false"},
        {"isUseEasierLevelBoss", b(g.isUseEasierLevelBoss), "false"},
        {"isHaveLevelProgressBar", b(g.isHaveLevelProgressBar), "false"},
        {"isHaveBombUnit", b(g.isHaveBombUnit), "false"},
        {"archerActiveTag", g.archerActiveTag, "battle_area"},
        {"isHaveTalents", b(g.isHaveTalents), "true"},
        {"isHaveWatchAdTalents", b(g.isHaveWatchAdTalents), "true"},
        {"isHaveDispatchTalent", b(g.isHaveDispatchTalent), "true"},
        {"isHaveDailyCalendar", b(g.isHaveDailyCalendar), "true"},
        {"calendar data V3", b(config->dailyCalendarData() == config->dailyCalendarDataV3), "true"},
        {"isHaveDailyGift", b(g.isHaveDailyGift), "false"},
        {"isRandomDailyGift", b(g.isRandomDailyGift), "true"},
        {"isHaveDailyMission", b(g.isHaveDailyMission), "false"},
        {"isHaveTimeCard", b(g.isHaveTimeCard), "false"},
        {"isHaveFullShop", b(g.isHaveFullShop), "false"},
        {"isHaveMiniShop", b(g.isHaveMiniShop), "true"},
        {"isHaveSpecialOffer", b(g.isHaveSpecialOffer), "true"},
        {"isHaveUserClassification", b(g.isHaveUserClassification), "false"},
        {"isHaveBattlePass", b(g.isHaveBattlePass), "true"},
        {"isBattlePassHaveConfirmPurchase", b(g.isBattlePassHaveConfirmPurchase), "true"},
        {"isHaveVipPack", b(g.isHaveVipPack), "true"},
        {"is6GoldPack", b(g.is6GoldPack), "true"},
        {"isAutoMergeAlwaysShow", b(g.isAutoMergeAlwaysShow), "false"},
        {"isHaveSecretVendor", b(g.isHaveSecretVendor), "true"},
        {"isVendorUpgradeStar", b(g.isVendorUpgradeStar), "true"},
        {"isVendorDelayBtnClose", b(g.isVendorDelayBtnClose), "true"},
        {"isVendorTextV2", b(g.isVendorTextV2), "true"},
        {"isHavePerfectRun", b(g.isHavePerfectRun), "true"},
        {"isEnemyAI", b(g.isEnemyAI), "true"},
        {"powerEnemyAI", n(g.powerEnemyAI), "-1"},
        {"bot settings V1", b(config->botConfig == config->botConfigV1), "true"},
        {"isEnemyMergeFixedAmount", b(g.isEnemyMergeFixedAmount), "true"},
        {"enemyMergeFixedAmount", n(g.enemyMergeFixedAmount), "90"},
        {"isHaveNeutralUnit", b(g.isHaveNeutralUnit), "true"},
        {"neutralUnitType OnTrack", b(g.neutralUnitType == Game::NeutralUnitType::OnTrack), "true"},
        {"neutral set V1", b(config->neutralUnits() == config->neutralUnitsV1 && Pool::GetShared<SetClassData>() == config->neutralUnitsV1), "true"},
        {"isSwapColor", b(g.isSwapColor), "false"},
        {"isHaveNewMap", b(g.isHaveNewMap), "false"},
        {"arena layout", n(target.arenaLayouts.empty() ? -1 : target.arenaLayouts.back()), "1"},
        {"isDynamicInter", b(g.isDynamicInter), "false"},
        {"isEnemyDeadByTrainEarnMoney", b(g.isEnemyDeadByTrainEarnMoney), "true"},
        {"isHaveWarningTrain", b(g.isHaveWarningTrain), "false"},
        {"isHaveTutTrain", b(g.isHaveTutTrain), "false"},
        {"removeInterOnUnlockLevel", b(g.removeInterOnUnlockLevel), "true"},
        {"isLimitAdsToBuyUnit", b(g.isLimitAdsToBuyUnit), "false"},
        {"skipLevelOffset", b(g.skipLevelOffset), "true"},
        {"isHaveUnlockTutorialScreen", b(g.isHaveUnlockTutorialScreen), "true"},
        {"cameraAllyOnly", b(g.cameraAllyOnly), "true"},
        {"camera set up once", n(target.cameraSetups), "1"},
        {"haveLowChanceToBuy2StarUnit", b(g.haveLowChanceToBuy2StarUnit), "true"},
        {"isCameraPerspective", b(g.isCameraPerspective), "false"},
        {"isHaveNoThank", b(g.isHaveNoThank), "false"},
        {"isHaveUnitTakeDamageEffect", b(g.isHaveUnitTakeDamageEffect), "false"},
        {"isUnitCount", b(g.isUnitCount), "true"},
        {"gameOverTextVersion", n(g.gameOverTextVersion), "1"},
        {"isGameOverTextByHpPercentage", b(g.isGameOverTextByHpPercentage), "true"},
        {"lessEnemyAfterLevel100", b(g.lessEnemyAfterLevel100()), "false"},
        {"isOldHighTierMaterials", b(g.isOldHighTierMaterials), "false"},
        {"isUnitPooling", b(g.isUnitPooling), "true"},
        {"isCharacterEffectLevel", b(g.isCharacterEffectLevel), "true"},
        {"isSimpleBombEffect", b(g.isSimpleBombEffect), "false"},
        {"isHaveFakePvpForABTest", b(g.isHaveFakePvpForABTest), "true"},
        {"isHaveNoAdSubscribe", b(g.isHaveNoAdSubscribe), "false"},
        {"isAutoOpenSubscriptionPopup", b(g.isAutoOpenSubscriptionPopup), "false"},
        {"class set default", b(config->classTierData == config->classDataDefault->classTierData), "true"},
        {"unlock levels of variant 2", n(Entry(CharacterClass::StickMan).unlockLevel) + "/" +
                                           n(Entry(CharacterClass::StickMan).unlockLevelEnemy), "102/202"},
        {"grenade thrower weight", n(Entry(CharacterClass::GrenadeThrower).weight), "0"},
        {"marker 20200408", b(Marker(AbTestVariants::USER_AFTER_20200408)), "true"},
        {"marker 20200506", b(Marker(AbTestVariants::USER_AFTER_20200506)), "true"},
        {"console drop-down", b(console->GetCheatCodeParam("AB_20200603") != nullptr), "true"},
    };
    // Non-fatal checks let one run report all rows that differ.
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.setting;

    // Battle timing: the last variant's ranges, in the pooled table.
    auto& timing = Pool::Get<SkarvelTimeConfig>()->GetListTimeVector();
    // 300 is the start of SentinelTiming(3), the table given as timeConfigV3.
    for (std::size_t i = 0; i < timing.size(); ++i) {
        EXPECT_FLOAT_EQ(timing[i]->x, 300.0f + static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(timing[i]->y, 300.5f + static_cast<float>(i)) << i;
    }
    // The battle side, in order.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"no-thanks off", "reset hold fight", "level bar off",
                                                      "talent button on"}));
    // Layout 0 is applied first and then replaced by 1, so the order of the steps decides the
    // result.
    EXPECT_EQ(target.arenaLayouts, (std::vector<int>{0, 1}));
    EXPECT_EQ(target.shopLayouts, 2);
    EXPECT_EQ(target.rateUsRefreshes, 1);
    // Start-up itself sets no level up; that happens when a variant is chosen in the console.
    EXPECT_TRUE(target.initLevels.empty());
    EXPECT_EQ(application->currentAbValue, 0);
}

// The edge of result 8: the grenade thrower's weight lands on the entry in force at that moment;
// the class set of result 11 holds the same shared entry, so the draw weight stays 0.
TEST_F(AbTestApplicationTest, GrenadeWeightLandsOnTheSharedEntry) {
    Start(ShippedServices());
    const auto& set = config->classDataDefault->classTierData;
    const auto it = std::find_if(set.begin(), set.end(), [](const auto& c) { return c->unitClass == CharacterClass::GrenadeThrower; });
    ASSERT_NE(it, set.end());
    EXPECT_EQ((*it)->weight, 0);
    // Compares the pointers: table and class set hold the very same entry, so a weight written
    // through one is seen through the other.
    EXPECT_EQ(game->unitClassData.At(CharacterClass::GrenadeThrower), *it);
}

// Stored keys, registration, markers and the kind of install.
TEST_F(AbTestApplicationTest, VariantsAndMarkers) {
    auto withTests = [](std::vector<Quenzo::ABTestConfig> tests) {
        auto s = std::make_shared<Quenzo::ServicesConfig>();
        s->abTestConfigs = std::move(tests);
        return s;
    };
    // Returns an action for Start's beforeInit. It keeps the key as a bare pointer, so the text
    // must outlive the action, as the string literals passed below do.
    auto store = [](const char* key, int v) { return [key, v] { engine::PreferenceStore::Default().SetInt(key, v); }; };

    {
        SCOPED_TRACE("no test definitions: the results alone");
        // Although this is a new install, neither marker is stored and no drop-down appears, and
        // the boss levels that are off with the shipped definitions stay on.
        Start(withTests({}));
        EXPECT_TRUE(game->isHaveBonusBossLevel);
        EXPECT_FALSE(Marker(AbTestVariants::USER_AFTER_20200408));
        EXPECT_FALSE(Marker(AbTestVariants::USER_AFTER_20200506));
        EXPECT_EQ(console->GetCheatCodeParam("AB_20200603"), nullptr);
        EXPECT_EQ(target.rateUsRefreshes, 0);
    }
    Restart(true);
    {
        SCOPED_TRACE("AB_20191007 = 4, registered");
        // The value 4 is written directly instead of being drawn, so the outcome does not depend
        // on chance. It gives a weight of 1 and a delay of 60 seconds, where the shipped set-up
        // ends at 0 and 30.
        Start(withTests({Test("AB_20191007", 6), Test("AB_20200603", 2)}), false, store("AB_20191007", 4));
        EXPECT_TRUE(game->cameraAllyOnly);
        EXPECT_EQ(target.cameraSetups, 1) << "the camera is not set up again";
        EXPECT_EQ(Entry(CharacterClass::GrenadeThrower).weight, 1);
        EXPECT_TRUE(game->isHaveBombUnit);
        EXPECT_FLOAT_EQ(target.fullAdsDelayTime, 60.0f);
        EXPECT_EQ(Entry(CharacterClass::StickMan).unlockLevel, 100) << "variant 0 for a value other than 1 and 2";
    }
    struct Money {
        const char* name;
        bool registered;
        int fixedMoneyVer;
        int goldPerCard;
    };
    // Both cases store variant 2 on an old install. With the definition the variant applies,
    // giving version 2 and 360 gold per card; without it the stored value is ignored and 0 and 220
    // remain.
    for (const Money& m : {Money{"AB_20200401 = 2, old install, no marker", true, 2, 360},
                           Money{"AB_20200401 = 2, unregistered", false, 0, 220}}) {
        // Restarted inside the loop, or the second case would run on the data and recorded calls
        // of the first.
        Restart(true);
        SCOPED_TRACE(m.name);
        std::vector<Quenzo::ABTestConfig> tests;
        if (m.registered) tests.push_back(Test("AB_20200401", 4));
        tests.push_back(Test("AB_20200603", 2));
        Start(withTests(tests), true, store("AB_20200401", 2));
        EXPECT_EQ(game->fixedMoneyVer, m.fixedMoneyVer);
        EXPECT_EQ(game->goldPerCard, m.goldPerCard);
        EXPECT_FALSE(Marker(AbTestVariants::USER_AFTER_20200408));
    }
    Restart(true);
    {
        SCOPED_TRACE("old install without markers or values");
        // Money version 0, the daily gift and no calendar are the opposite of what a new install
        // gets from the same services.
        Start(ShippedServices(), true);
        EXPECT_EQ(game->fixedMoneyVer, 0);
        EXPECT_TRUE(game->isHaveDailyGift);
        EXPECT_FALSE(game->isHaveDailyCalendar);
        EXPECT_FALSE(game->isHaveDispatchTalent);
        // The calendar data is set to V3 even though the calendar is off, so the flag says nothing
        // about the data.
        EXPECT_EQ(config->dailyCalendarData(), config->dailyCalendarDataV3);
        EXPECT_FALSE(Marker(AbTestVariants::USER_AFTER_20200408));
    }
    Restart(true);
    {
        SCOPED_TRACE("AB_20200603 = 1");
        Start(ShippedServices(), false, store("AB_20200603", 1));
        EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier20);
        EXPECT_EQ(application->currentAbValue, 1);
        auto entry = console->GetCheatCodeParam("AB_20200603");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->dropdownParam.value, 1);
        // The position in this list is the variant number, so option 1 is Tier20 and reordering
        // the options would change what a choice means.
        EXPECT_EQ(entry->dropdownParam.options, (std::vector<std::string>{"Tier10", "Tier20"}));
    }
    Restart(true);
    {
        SCOPED_TRACE("AB_20200506 stored before the marker: its variant");
        // Stored value 4 selects the V4 calendar data and the dispatch talent; the old install
        // above, with nothing stored, ended with V3 and no talent.
        Start(withTests({Test("AB_20200506", 6)}), true, store("AB_20200506", 4));
        EXPECT_TRUE(game->isHaveDispatchTalent);
        EXPECT_FALSE(game->isHaveDailyCalendar);
        EXPECT_EQ(config->dailyCalendarData(), config->dailyCalendarDataV4);
    }
}

// A new install keeps fixed-money version 1 and stores the marker; the next start skips the block.
TEST_F(AbTestApplicationTest, SecondStartKeepsTheNewInstallMoney) {
    Start(ShippedServices());
    ASSERT_TRUE(Marker(AbTestVariants::USER_AFTER_20200408));
    // Without a saved file the second start would look like another new install, so a failed save
    // ends the test here.
    ASSERT_TRUE(hub->DataNormal()->Save());
    Restart(false);
    Start(ShippedServices());
    EXPECT_FALSE(hub->IsNewUser());
    // An old install without the marker gets version 0, as in the test above; the marker kept from
    // the first start is what preserves 1.
    EXPECT_EQ(game->fixedMoneyVer, 1);
    EXPECT_TRUE(game->isHaveDispatchTalent) << "the second marker keeps the new-install rules";
}

TEST_F(AbTestApplicationTest, ConsoleChoiceStoresTheVariantAndSetsUpTheLevel) {
    Start(ShippedServices());
    Pool::Get<Quenzo::PlayerSecret>()->level = 12;
    auto entry = console->GetCheatCodeParam("AB_20200603");
    ASSERT_NE(entry, nullptr);
    // The value is set first and the action called after it, because the action works from the
    // value in the entry it is given.
    entry->dropdownParam.value = 1;
    entry->action(*entry);
    EXPECT_EQ(application->currentAbValue, 1);
    EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier20);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("AB_20200603", -1), 1);
    EXPECT_EQ(target.initLevels, std::vector<int>{12});
    entry->dropdownParam.value = 0;
    entry->action(*entry);
    EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier10);

    // The owner gone: the entry does nothing.
    application.reset();
    // If the action still worked, this choice would raise the limit to Tier20 and add a third
    // InitLevel call. The entry outlives its application, so the action has to cope with a missing
    // owner.
    entry->dropdownParam.value = 1;
    entry->action(*entry);
    EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier10);
    EXPECT_EQ(target.initLevels.size(), 2u);
}

TEST_F(AbTestApplicationTest, RemoteSettingsOverrideWhenStored) {
    Start(ShippedServices(), false, [] {
        // Stored before InitABTest, like a variant. The 75 seconds must win over the 30 that a new
        // install otherwise ends with.
        engine::PreferenceStore::Default().SetFloat(AbTestVariants::REMOTE_TIME_FULL_AD, 75.0f);
        engine::PreferenceStore::Default().SetInt(AbTestVariants::REMOTE_RATE_US, 3);
    });
    EXPECT_FLOAT_EQ(target.fullAdsDelayTime, 75.0f);
    EXPECT_EQ(game->popupRateUsType, 3);
}

}  // namespace
