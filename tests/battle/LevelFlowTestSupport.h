#pragma once
// The level flow for tests: the battle harness with its level-flow parts (board, state-only screens,
// strength bar, wheel stand-in), the data controller, the service hub with a recording analytics
// sink and an ad service whose rewarded results the test can hold back, and a recorder of the bus
// events with their frames. Configuration of ours: one unit class (PunchMan), every timing range
// with min = max, the shipped formulas (a Tier1 army at the first levels), a board of three
// PunchMan groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BaseCharacter.h"
#include "battle/EffectCoinClaim.h"
#include "battle/BattleStateHash.h"
#include "battle/BattleScene.h"
#include "battle/GameController.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupReviveUnit.h"
#include "battle/LevelDesignManager.h"
#include "battle/SlotMachineMock.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/DataController.h"
#include "services/HubTestSupport.h"
#include "services/ServicesConfig.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/ResurrectConfig.h"
#include "state/SkarvelTimeConfig.h"

namespace flow_test {

// Rewarded ads whose result the test gives when it likes (while holdRewards is set).
class HeldAds : public services_test::FakeAds {
public:
    void Show(Root::AdsEnum type, ResultCallback cb) override {
        if (type == Root::AdsEnum::REWARD && holdRewards) {
            calls.push_back("show REWARD");
            held.push_back(std::move(cb));
            return;
        }
        FakeAds::Show(type, std::move(cb));
    }
    // Answers the oldest held rewarded ad (on the main-thread queue, as the real module does).
    void Answer(bool watched) {
        if (held.empty()) return;
        ResultCallback cb = std::move(held.front());
        held.erase(held.begin());
        const Root::AdsEventArgs result = watched ? Root::AdsEventArgs::DONE_NO_SKIP : Root::AdsEventArgs::FAIL_NOT_LOADED;
        if (cb) engine::MainThreadQueue::Post([cb, result] { cb(result); });
    }
    bool holdRewards = false;
    std::vector<ResultCallback> held;
};

// Records the bus events ("f<frame> <name>", the one-second tick left out) and, at the game over,
// the result and the finished-level count the listeners see.
class BusLog : public engine::Component, public Quenzo::IController, public Quenzo::IEventListener, public Quenzo::IEventBehaviour {
public:
    const int* frame = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> names;
    int gameOverFrame = -1;
    bool gameOverWin = false;
    int countEndLevelAtGameOver = -1;

    void LocateController() override {}
    bool IsActive() override { return gameObject().activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override {
        if (gameEvent == Quenzo::ServiceEvent::COUNT_ONE_SEC) return;
        names.emplace_back(gameEvent);
        lines.push_back("f" + std::to_string(frame ? *frame : -1) + " " + std::string(gameEvent));
        if (gameEvent == Quenzo::GameEvent::GAME_OVER) {
            gameOverFrame = frame ? *frame : -1;
            gameOverWin = Quenzo::Events::GameOverIsWin(param);
            countEndLevelAtGameOver = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->countEndLevel;
        }
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& s : names) n += s == name ? 1 : 0;
        return n;
    }
};

// Records every analytics event with its value: "name value=<v> key=value ...".
class ValueSink : public Quenzo::IAnalyticEvent {
public:
    explicit ValueSink(std::shared_ptr<std::vector<std::string>> log) : m_Log(std::move(log)) {}
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view name, float value, Quenzo::AnalyticParamsPtr param) override {
        std::string line = std::string(name) + " value=" + Quenzo::AnalyticParams::Text(value);
        if (param)
            for (const auto& [k, v] : param->Entries()) line += " " + k + "=" + Quenzo::AnalyticParams::Text(v);
        m_Log->push_back(line);
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}

private:
    std::shared_ptr<std::vector<std::string>> m_Log;
};


class LevelFlowFixture : public services_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The services fixture has reset every registry and points the stores at a data folder of
        // the test's own; a services reset now would point them back at the user's folder.
        HubFixture::SetUp();
        engine::Physics::ResetForTests();
        frame = 0;
        LevelDesignManager::ResetForTests();
        engine::Log::SetConsoleEnabled(false);
        engine::Settings::SetAssetsFolder(std::string(SKIRMISH_SOURCE_DIR) + "/assets");
        auto& m = Quenzo::ServicesController::Modules();
        m.mediationAds = [this](const Root::AdsConfig&, std::function<void(bool)> afterInit) {
            auto a = std::make_unique<HeldAds>();
            heldAds = a.get();
            ads = a.get();
            adsAfterInit = std::move(afterInit);
            return a;
        };
        auto analyticsLog = analytics = std::make_shared<std::vector<std::string>>();
        m.analyticSinks = [analyticsLog](const Quenzo::AnalyticSinkContext&) {
            std::vector<std::unique_ptr<Quenzo::IAnalyticEvent>> v;
            v.push_back(std::make_unique<ValueSink>(analyticsLog));
            return v;
        };
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(5);
        RandomUtils::Seed(5);

        config = Quenzo::ConfigAssets::LoadBaseGameConfig();
        shippedClasses = config->classTierData;
        config->classTierData = {ShippedClass(CharacterClass::PunchMan)};
        config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier3, 1},
                                 {CharacterClass::PunchMan, CharacterGroupTier::Tier3, 2},
                                 {CharacterClass::PunchMan, CharacterGroupTier::Tier3, 3}};
        config->defaultUnlockGroups = "1,2,3";
        revive = std::make_shared<ResurrectConfig>();
        revive->reviveUnitGemCost = 5;
        revive->reviveUnitCountDownTime = 5;
        revive->reviveUnitPercentage = 50;
        revive->minAllyUnitNeedToRevive = 1;
        revive->revivePercentEnemyUnitRemain = 100;
        config->resurrectConfig = revive;
        timing = Quenzo::ConfigAssets::LoadSkarvelTimeConfig();
        for (Vector2Class* range : timing->GetListTimeVector()) range->y = range->x;
        timing->timeMoveToCenter = {2.0f, 2.0f};
        timing->intervalAlly = {0.4f, 0.4f};
        timing->timeEnemyDelay = {1.0f, 1.0f};
        timing->numEnemySend = {2.0f, 2.0f};
    }
    // The hub gets the shipped services configuration (its A/B test definitions).
    void UseShippedServicesConfig() {
        std::string error;
        auto shipped = Quenzo::ServicesConfig::LoadFile(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets" /
                                                            Quenzo::ServicesConfig::kAssetName, error);
        ASSERT_TRUE(shipped.has_value()) << error;
        servicesConfig = std::make_shared<Quenzo::ServicesConfig>(*shipped);
    }
    // A second run in the same test: everything torn down, the saved data dropped, set up again.
    void Restart() {
        TearDown();
        std::filesystem::remove_all(DataFolder());
        SetUp();
    }
    void TearDown() override {
        LevelDesignManager::ResetForTests();
        HubFixture::TearDown();
        engine::Physics::ResetForTests();
    }

    // Builds the scene; `beforeStart` runs after the awake phase and before the host's start (the
    // first level's set-up), where a test changes Game's switches or the player record.
    void BuildFlow(std::function<void()> beforeStart = nullptr) {
        BattleSceneOptions options;
        options.levelFlow = true;
        options.config = config;
        options.arenaAndTalents = arenaAndTalents;
        options.abTest = abTest;
        options.beforeController = [this](engine::GameObject& host) {
            dataController = engine::GameObject::Create("DataController", &host)->AddComponent<Quenzo::DataController>();
            dataController->SetGameConfig(config);
            dataController->SetSkarvelTimeConfig(timing);
            if (rewardConfig) dataController->SetRewardConfig(rewardConfig);
            hub = engine::GameObject::Create("ServicesController", &host)->AddComponent<Quenzo::ServicesController>();
            if (servicesConfig) hub->SetConfig(servicesConfig);
            bus = engine::GameObject::Create("BusLog", &host)->AddComponent<BusLog>();
            bus->frame = &frame;
            AddToHost(host);
            if (moreControllers) moreControllers(host);
        };
        scene = BattleScene::Build(options);
        scene.wheel->SetSeed(9);
        gc().SetRngSeed(3);
        // Without the A/B step the power stays 0: every enemy would wait for a train.
        if (!abTest) game().powerEnemyAI = -1.0f;
        if (beforeStart) beforeStart();
        Frame();
    }

    // More controllers under the host (after the bus log, before the battle controller).
    virtual void AddToHost(engine::GameObject& host) {}

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            runtime->Step(kFrame);
        }
    }
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until `done` holds (at most `maxSeconds`); false when it never did.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 120.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    GameController& gc() { return *scene.controller.Get(); }
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
    Quenzo::PlayerSecret& player() { return *Quenzo::Pool::Get<Quenzo::PlayerSecret>(); }
    GroupReviveUnit& popup() { return *gc().groupReviveUnit.Get(); }
    GroupGameOver& screen() { return *gc().groupGameOver.Get(); }
    using State = GameController::GameState;
    State state() { return gc().currentGameState; }

    // The fight button, then the hold-fight button once the battle runs.
    void PressFightAndHold() {
        gc().OnClickFight();
        ASSERT_TRUE(RunUntil([this] { return state() == State::Fighting; }, 2.0f));
        gc().OnHoldFight();
    }
    // Every unit listed in listUnit that stands in the field, and every pooled one (inactive).
    int ActiveUnitsInScene() {
        return static_cast<int>(runtime->FindObjectsOfType<BaseCharacter>().size());
    }
    float BarrierAngle(size_t i) { return gc().m_Barriers[i]->transform().localEulerAngles().z; }

    // A hash of what the battle left: the state, the level, the money, every listed unit, the
    // generators.
    uint64_t StateHash() {
        Fnv1a h;
        h.Value(static_cast<int>(state()));
        h.Value(player().level);
        h.Value(player().levelOffset);
        h.Value(gc().Balance());
        h.Value(gc().currentLevelMoney());
        for (const UnitList* list : {&gc().listUnit, &gc().listAlly, &gc().listEnemy, &gc().listDeadAlly}) {
            h.Value(list->size());
            for (const auto& e : list->items()) {
                const BaseCharacter* u = e.Get();
                h.Value(u != nullptr);
                if (u) BattleStateHash::Unit(h, *u);
            }
        }
        BattleStateHash::RandomSources(h);
        return h.hash();
    }

    std::shared_ptr<Quenzo::ClassTierData> ShippedClass(CharacterClass unitClass) const {
        for (const auto& c : shippedClasses)
            if (c->unitClass == unitClass) return c;
        return nullptr;
    }
    // The analytics lines of the event `name`.
    std::vector<std::string> Analytics(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& line : *analytics)
            if (line.rfind(name + " ", 0) == 0) out.push_back(line);
        return out;
    }

    // Adds a test's own controllers under the host (before the battle controller), inside the load.
    std::function<void(engine::GameObject& host)> moreControllers;
    std::shared_ptr<std::vector<std::string>> analytics;
    // The scene's talents and arena, its A/B step, the hub's configuration and the reward tables
    // (set before BuildFlow).
    bool arenaAndTalents = false;
    bool abTest = false;
    std::shared_ptr<Quenzo::ServicesConfig> servicesConfig;
    std::shared_ptr<Quenzo::RewardConfig> rewardConfig;
    std::shared_ptr<BaseGameConfig> config;
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> shippedClasses;
    std::shared_ptr<ResurrectConfig> revive;
    std::shared_ptr<SkarvelTimeConfig> timing;
    BattleScene scene;
    Quenzo::DataController* dataController = nullptr;
    BusLog* bus = nullptr;
    HeldAds* heldAds = nullptr;
    int frame = 0;
};

}  // namespace flow_test
