// The eCPM waterfall over several ad services, and the order of the configured waterfall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "services/EcpmAdsModule.h"
#include "services/ServicesConfig.h"
#include "support/SceneFixture.h"

namespace {

using Root::AdsEnum;
using Root::AdsEventArgs;

// An ad service whose id, eCPM and readiness the test sets; it records what it was asked.
class ScriptedAds : public Root::IAdsService {
public:
    // The log is borrowed and has to outlive the service. One test passes the same log to all its
    // services, so the entries also show the order of calls between them.
    ScriptedAds(std::string name, double ecpm, bool loaded, std::vector<std::string>* log, std::string info = "id")
        : name(std::move(name)), ecpm(ecpm), loaded(loaded), info(std::move(info)), m_Log(log) {}
    // The ad type is ignored here and in the other getters. An empty string stands for a service
    // with no ad id configured, which the walk skips.
    std::string GetInfo(AdsEnum) override { return info; }
    bool IsAcceptGDPR() override { return true; }
    // Only records the request: the callback is never run and the loaded flag does not change, so
    // the walk moves on by time alone. The " cb" suffix shows which service was handed the
    // caller's callback.
    void Load(AdsEnum, ResultCallback cb) override {
        m_Log->push_back("load " + name + (cb ? " cb" : ""));
    }
    void Show(AdsEnum, ResultCallback) override { m_Log->push_back("show " + name); }
    void SetOnClick(AdsEnum, std::function<void()>) override { m_Log->push_back("click " + name); }
    bool IsLoaded(AdsEnum) override { return loaded; }
    void Hide(AdsEnum) override { m_Log->push_back("hide " + name); }
    double GetEcpm(AdsEnum) override { return ecpm; }
    float GetBannerHeight() override { return 50.0f; }

    std::string name;
    double ecpm;
    // Public so that a test can change readiness after the module has been built.
    bool loaded;
    std::string info;

private:
    std::vector<std::string>* m_Log;
};

struct Candidate {
    const char* name;
    double ecpm;
    bool loaded;
    // Candidates have an id unless a case gives an empty one.
    const char* info = "id";
};

struct WaterfallCase {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    bool useEcpm;
    double defaultEcpm;
    bool defaultLoaded;
    std::vector<Candidate> candidates;
    std::vector<std::string> loadsAtOnce;     // after Load
    std::vector<std::string> loadsLater;      // after 10 s of real time more
    std::string show;                         // where Show goes
};

class EcpmWaterfallTest : public SceneFixture, public ::testing::WithParamInterface<WaterfallCase> {};

// Each case runs one Load to its end and then one Show, with the log cleared between stages so
// that each expectation covers only its own stage.
TEST_P(EcpmWaterfallTest, LoadWalksTheCandidatesAndShowPicksTheBestLoaded) {
    const WaterfallCase& c = GetParam();
    std::vector<std::string> log;
    // The walk is tied to this component, so the runner must stay alive for as long as candidates
    // are to be tried.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>();
    auto fallback = std::make_shared<ScriptedAds>("default", c.defaultEcpm, c.defaultLoaded, &log);
    std::vector<std::shared_ptr<Root::IAdsService>> candidates;
    for (const Candidate& k : c.candidates)
        candidates.push_back(std::make_shared<ScriptedAds>(k.name, k.ecpm, k.loaded, &log, k.info));
    Root::EcpmAdsModule module(runner, fallback, candidates);
    module.SetUseEcpm(AdsEnum::REWARD, c.useEcpm);
    // The switch is kept per ad type; turning it on for REWARD leaves INTERSTITIAL off.
    EXPECT_FALSE(module.IsUseEcpm(AdsEnum::INTERSTITIAL));

    module.Load(AdsEnum::REWARD, [](const AdsEventArgs&) {});
    Frame();
    EXPECT_EQ(log, c.loadsAtOnce);
    log.clear();
    // 600 frames make up the ten seconds of the case table, at a sixtieth of a second each. That
    // is ample for candidates two and a half seconds apart.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(log, c.loadsLater);
    EXPECT_FALSE(module.IsLoadRunning(AdsEnum::REWARD));
    log.clear();
    // Show is checked after the walk has ended, so its target depends only on the readiness and
    // eCPM values of the case.
    module.Show(AdsEnum::REWARD, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"show " + c.show});
}

// The callback goes only with the first load actually made: "load a cb" then "load b", but "load b
// cb" when "a" has no id. The walk stops on reaching a loaded candidate, so with "b" ready "c" is
// not asked. A loaded default of 10 beats the 5 of "a" and nothing loads, while a default of 1
// does not. Show compares loaded services only, so a default of 9 that is not ready loses to "b"
// with 5, and with nothing loaded the default is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, EcpmWaterfallTest,
    ::testing::Values(
        WaterfallCase{"SwitchOffUsesTheDefaultOnly", false, 1, true, {{"a", 9, true}}, {"load default cb"}, {}, "default"},
        WaterfallCase{"CandidatesLoadInOrderTwoAndAHalfSecondsApart", true, 1, false,
                      {{"a", 5, false}, {"b", 3, false}}, {"load a cb"}, {"load b"}, "default"},
        WaterfallCase{"ACandidateWithoutAnIdIsSkipped", true, 1, false,
                      {{"a", 5, false, ""}, {"b", 3, false}}, {"load b cb"}, {}, "default"},
        WaterfallCase{"ALoadedDefaultWithABetterEcpmStopsTheWalk", true, 10, true,
                      {{"a", 5, false}}, {}, {}, "default"},
        WaterfallCase{"ALoadedDefaultWithALowerEcpmStillLoadsTheCandidate", true, 1, true,
                      {{"a", 5, false}}, {"load a cb"}, {}, "default"},
        WaterfallCase{"ALoadedCandidateStopsTheWalk", true, 1, false,
                      {{"a", 5, false}, {"b", 3, true}, {"c", 2, false}}, {"load a cb"}, {}, "b"},
        WaterfallCase{"ShowTakesTheHighestLoadedEcpm", true, 4, true,
                      {{"a", 5, true}, {"b", 7, true}}, {}, {}, "b"},
        WaterfallCase{"ShowTakesTheFirstLoadedWhenTheDefaultIsNot", true, 9, false,
                      {{"a", 3, false}, {"b", 5, true}, {"c", 4, true}}, {"load a cb"}, {}, "b"}),
    [](const ::testing::TestParamInfo<WaterfallCase>& info) { return std::string(info.param.name); });

class EcpmModuleTest : public SceneFixture {};

TEST_F(EcpmModuleTest, ANewLoadStopsTheRunningWalkAndBroadcastsGoEverywhere) {
    std::vector<std::string> log;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>();
    auto fallback = std::make_shared<ScriptedAds>("default", 1, false, &log);
    auto a = std::make_shared<ScriptedAds>("a", 5, false, &log);
    auto b = std::make_shared<ScriptedAds>("b", 3, false, &log);
    Root::EcpmAdsModule module(runner, fallback, {a, b});
    module.SetUseEcpm(AdsEnum::INTERSTITIAL, true);
    module.Load(AdsEnum::INTERSTITIAL, nullptr);
    Frame();
    // The first walk has asked "a" and is waiting to try "b". If it survived this call, "load b"
    // would appear twice in the log below.
    module.Load(AdsEnum::INTERSTITIAL, nullptr);  // starts over at the first candidate
    for (int i = 0; i < 600; ++i) Frame();
    // No entry ends in " cb" because both loads were given a null callback.
    EXPECT_EQ(log, (std::vector<std::string>{"load a", "load a", "load b"}));
    EXPECT_FALSE(module.IsLoaded(AdsEnum::INTERSTITIAL));
    b->loaded = true;
    // Readiness is asked of the services at each call, so the changed flag counts at once, without
    // another Load.
    EXPECT_TRUE(module.IsLoaded(AdsEnum::INTERSTITIAL));
    log.clear();
    module.Hide(AdsEnum::BANNER_BOTTOM);
    module.SetOnClick(AdsEnum::BANNER_BOTTOM, [] {});
    // Hide and SetOnClick reach every service whatever its state, the candidates in order and the
    // default last.
    EXPECT_EQ(log, (std::vector<std::string>{"hide a", "hide b", "hide default", "click a", "click b", "click default"}));

    // A walk whose runner is gone ends with it; the module keeps working.
    module.Load(AdsEnum::INTERSTITIAL, nullptr);
    // The walk lives on the runner, so destroying the object ends it; the frame after this lets
    // that take effect before the state is read.
    engine::GameObject::Destroy(&runner->gameObject());
    Frame();
    EXPECT_FALSE(module.IsLoadRunning(AdsEnum::INTERSTITIAL));
}

TEST(EcpmWaterfallOrder, SortedOnceByDescendingEcpmWithPairwiseExchanges) {
    struct Case {
        std::vector<double> ecpms;
        std::vector<int> order;  // original positions, in waterfall order
    };
    // In {1, 1, 2} the 2 trades places with the first 1, which gives positions 2, 1, 0; a stable
    // sort would give 2, 0, 1. In {2, 2, 1} nothing is smaller than what follows it, so the equal
    // values stay put.
    for (const Case& c : {Case{{}, {}}, Case{{1, 2, 3}, {2, 1, 0}}, Case{{3, 1, 2}, {0, 2, 1}},
                          // equal values change places: the exchange sort is not stable
                          Case{{1, 1, 2}, {2, 1, 0}}, Case{{2, 2, 1}, {0, 1, 2}}}) {
        Quenzo::ServicesConfig config;
        for (size_t i = 0; i < c.ecpms.size(); ++i) {
            Root::EcpmAdConfig e;
            e.Ecpm = c.ecpms[i];
            // The app id carries the entry's original index, so its place can be read back after
            // sorting even when eCPM values are equal.
            e.Config.ios.appID = std::to_string(i);
            config.EcpmAds.push_back(e);
        }
        const std::vector<Root::EcpmAdConfig>& waterfall = config.GetEcpmAdsWaterfall();
        EXPECT_EQ(&waterfall, &config.EcpmAds) << "the waterfall is the configured list itself";
        std::vector<int> order;
        for (const auto& e : waterfall) order.push_back(std::stoi(e.Config.ios.appID));
        EXPECT_EQ(order, c.order);
        // An empty list has no last element to change.
        if (!config.EcpmAds.empty()) {
            // Kept: a later change of values is not sorted again.
            config.EcpmAds.back().Ecpm = 100;
            // A second sort would move the 100 to the front; finding it still last shows that the
            // order was kept.
            EXPECT_EQ(config.GetEcpmAdsWaterfall().back().Ecpm, 100);
        }
    }
}

}  // namespace
