/*
 * Builds a small host scene around the service hub and captures what passes through it.
 * HubFixture::SetUp swaps the hub's module factories for lambdas that create test doubles; Build
 * then puts recorder A, the hub and recorder B under one host and ends the load. From there the
 * test drives outcomes by hand, by finishing a pending SDK callback, calling adsAfterInit or
 * setting ad results, and reads them back from the shared logs. The factories have to be in place
 * before Build, and the fixture's pointers stay null until Build or a factory fills them.
 */
#pragma once
// Fakes and a scene for the service hub tests: a host with controllers that record what they
// see, an ad service and SDKs whose answers the test gives, and a recording analytics sink.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventController.h"
#include "core/EventInterfaces.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "services/IAdsService.h"
#include "services/IAnalyticEvent.h"
#include "services/IAnalyticsSdk.h"
#include "services/ISocialSdk.h"
#include "services/ServicesController.h"
#include "services/ServicesTestSupport.h"

namespace services_test {

// Records the lifecycle calls and events it receives into a shared list.
class Recorder : public engine::Component,
                 public Quenzo::IController,
                 public Quenzo::IEventListener,
                 public Quenzo::IEventBehaviour,
                 public Quenzo::IEventAwake,
                 public Quenzo::IEventStart {
public:
    // The log is borrowed, not owned, so the vector must outlive the component. Recorders given
    // the same vector interleave their entries, which is how a test sees the order of calls.
    Recorder(std::string label, std::vector<std::string>* log) : m_Label(std::move(label)), m_Log(log) {}
    void LocateController() override {}
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override { m_Log->push_back("awake " + m_Label); }
    void BehaviourStart() override { m_Log->push_back("start " + m_Label); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam&) override {
        // The one-second event is counted and kept out of the log, so a log compared as a whole
        // does not change with the number of seconds run.
        if (gameEvent == "Service.COUNT_ONE_SEC") {
            ++ticks;
            return;
        }
        // One recorder is enough to follow the events.
        if (m_Label == "A") m_Log->push_back(std::string(gameEvent));
    }
    // Counted whatever the label is, because the branch returns before the label is checked.
    int ticks = 0;

private:
    std::string m_Label;
    std::vector<std::string>* m_Log;
};

// Held by shared_ptr in both the fixture and the sink, so the entries stay readable after the sink
// is destroyed.
struct SinkLog {
    std::vector<std::string> events;  // "name" or "name key=value ..."
    std::vector<std::string> properties;
    int inits = 0;
    int cachedPushes = 0;
    // Matches the bare name or the name followed by a space: Count("show") counts "show" and "show
    // type=1" but not "show_end".
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e == name || e.rfind(name + " ", 0) == 0) ++n;
        return n;
    }
};

class RecordingSink : public Quenzo::IAnalyticEvent {
public:
    explicit RecordingSink(std::shared_ptr<SinkLog> log) : m_Log(std::move(log)) {}
    void Init() override { ++m_Log->inits; }
    void PushCachedEvents() override { ++m_Log->cachedPushes; }
    // Flattens an event to one line, so "x" with the entry k=1 becomes "x k=1". A null param
    // leaves the bare name, and the float argument is not recorded.
    void PushEvent(std::string_view name, float, Quenzo::AnalyticParamsPtr param) override {
        std::string line(name);
        if (param)
            for (const auto& [k, v] : param->Entries()) line += " " + k + "=" + Quenzo::AnalyticParams::Text(v);
        m_Log->events.push_back(line);
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        m_Log->properties.push_back(std::string(name) + "=" + std::string(property));
    }
    // Reports enabled whatever SetIsDisable was given, since that call is ignored.
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}

private:
    std::shared_ptr<SinkLog> m_Log;
};

// An ad service whose readiness and results the test sets. Results are posted to the main-thread
// queue, as the real module does.
class FakeAds : public Root::IAdsService {
public:
    std::string GetInfo(Root::AdsEnum) override { return "FakeAds"; }
    bool IsAcceptGDPR() override { return true; }
    // The callback is dropped, so a caller gets no load result from here; readiness comes from the
    // two loaded flags.
    void Load(Root::AdsEnum type, ResultCallback) override { calls.push_back("load " + Name(type)); }
    void Show(Root::AdsEnum type, ResultCallback cb) override {
        calls.push_back("show " + Name(type));
        // A banner leaves only its entry in calls; its callback is not run.
        if (type == Root::AdsEnum::BANNER_BOTTOM || type == Root::AdsEnum::BANNER_TOP) return;
        // The result is picked at the time of the call, so changing the field later does not alter
        // a result already queued.
        const Root::AdsEventArgs result = type == Root::AdsEnum::REWARD ? rewardResult : interstitialResult;
        // Show returns before the callback runs. Both values are captured by copy because the
        // locals are gone by then.
        if (cb) engine::MainThreadQueue::Post([cb, result] { cb(result); });
    }
    // Only the bottom banner's handler is kept; a test calls bannerClick to act as the tap.
    void SetOnClick(Root::AdsEnum type, std::function<void()> cb) override {
        if (type == Root::AdsEnum::BANNER_BOTTOM) bannerClick = std::move(cb);
    }
    bool IsLoaded(Root::AdsEnum type) override {
        return type == Root::AdsEnum::REWARD ? rewardLoaded : type == Root::AdsEnum::INTERSTITIAL ? interstitialLoaded : true;
    }
    void Hide(Root::AdsEnum type) override { calls.push_back("hide " + Name(type)); }
    double GetEcpm(Root::AdsEnum) override { return 0; }
    float GetBannerHeight() override { return 100.0f; }

    static std::string Name(Root::AdsEnum type) {
        switch (type) {
            case Root::AdsEnum::BANNER_TOP: return "BANNER_TOP";
            case Root::AdsEnum::BANNER_BOTTOM: return "BANNER_BOTTOM";
            case Root::AdsEnum::INTERSTITIAL: return "INTERSTITIAL";
            case Root::AdsEnum::REWARD: return "REWARD";
        }
        return "?";
    }
    // Compares whole entries, unlike SinkLog::Count, so the type must be given too, as in "show
    // REWARD".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    bool rewardLoaded = true;
    bool interstitialLoaded = true;
    Root::AdsEventArgs rewardResult = Root::AdsEventArgs::DONE_NO_SKIP;
    Root::AdsEventArgs interstitialResult = Root::AdsEventArgs::DONE;
    std::vector<std::string> calls;
    std::function<void()> bannerClick;
};

class ManualSocialSdk : public Root::ISocialSdk {
public:
    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> done) override { pending = std::move(done); }
    void ActivateApp() override {}
    std::string AppId() override { return "test"; }
    // The flag is set before the callback, so code run from the callback already sees the outcome.
    void Finish(bool ok) {
        initialized = ok;
        // The exchange empties pending before the call, so a second Finish does nothing and a
        // callback that calls Init again can store a new one.
        if (pending) std::exchange(pending, nullptr)();
    }
    bool initialized = false;
    std::function<void()> pending;
};

class ManualAnalyticsSdk : public Root::IAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(Root::DependencyStatus)> done) override { pending = std::move(done); }
    void Finish(Root::DependencyStatus status) {
        if (pending) std::exchange(pending, nullptr)(status);
    }
    std::function<void(Root::DependencyStatus)> pending;
};

// A host with recorder A, the hub, and recorder B, in that order; the fakes are installed as the
// hub's modules.
class HubFixture : public SceneStoreFixture {
protected:
    void SetUp() override {
        SceneStoreFixture::SetUp();
        sinks = std::make_shared<SinkLog>();
        auto& m = Quenzo::ServicesController::Modules();
        // These factories capture the fixture, so they must not be called once it is gone. A
        // repeated call makes a new double and points the member at the latest.
        m.socialSdk = [this] { return social = std::make_shared<ManualSocialSdk>(); };
        m.analyticsSdk = [this] { return analytics = std::make_shared<ManualAnalyticsSdk>(); };
        m.mediationAds = [this](const Root::AdsConfig&, std::function<void(bool)> afterInit) {
            auto a = std::make_unique<FakeAds>();
            // Ownership leaves with the returned unique_ptr; this bare pointer is valid only while
            // that owner keeps the object.
            ads = a.get();
            // Kept instead of run, so the test decides when the continuation is called and with
            // which value.
            adsAfterInit = std::move(afterInit);
            return a;
        };
        // This local hides the fixture's own log and is captured by value, so the sink needs no
        // pointer to the fixture.
        auto log = sinks;
        m.analyticSinks = [log](const Quenzo::AnalyticSinkContext&) {
            std::vector<std::unique_ptr<Quenzo::IAnalyticEvent>> v;
            v.push_back(std::make_unique<RecordingSink>(log));
            return v;
        };
    }

    // The editor flag is set before the load begins, and the configuration reaches the hub before
    // the load ends. A null config skips SetConfig.
    void Build(bool editor = false, std::shared_ptr<Quenzo::ServicesConfig> config = nullptr) {
        runtime->isEditor = editor;
        runtime->BeginLoad();
        host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        recorderA = engine::GameObject::Create("RecorderA", host)->AddComponent<Recorder>("A", &log);
        hub = engine::GameObject::Create("Services", host)->AddComponent<Quenzo::ServicesController>();
        if (config) hub->SetConfig(config);
        recorderB = engine::GameObject::Create("RecorderB", host)->AddComponent<Recorder>("B", &log);
        runtime->EndLoad();
    }

    std::vector<std::string> log;
    std::shared_ptr<SinkLog> sinks;
    engine::GameObject* host = nullptr;
    Recorder* recorderA = nullptr;
    Recorder* recorderB = nullptr;
    Quenzo::ServicesController* hub = nullptr;
    FakeAds* ads = nullptr;
    std::function<void(bool)> adsAfterInit;
    std::shared_ptr<ManualSocialSdk> social;
    std::shared_ptr<ManualAnalyticsSdk> analytics;
};

}  // namespace services_test
