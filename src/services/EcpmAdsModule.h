#pragma once
// A waterfall over several ad services, picking by eCPM. Not built by the hub.
//
// Per ad type a switch (SetUseEcpm) decides. Off (the default): every operation goes to the default
// service. On:
// - Load stops the type's running load walk and starts a new one, owned by the routine runner:
//   it walks the candidates in list order, skipping those whose GetInfo is empty; it stops when the
//   default service is loaded with a higher eCPM than the candidate, or when the candidate is
//   already loaded; otherwise it asks the candidate to load and waits 2.5 s of real time before
//   the next one. The load callback goes with the first load the walk asks for.
// - Show goes to the default service, or, when that is not loaded, to the first loaded candidate;
//   then to any loaded candidate with a higher eCPM than the one chosen. Nothing loaded: the
//   default service answers.
// - IsLoaded: any candidate loaded, else the default service's answer.
// SetOnClick and Hide go to every candidate and the default; GetInfo, IsAcceptGDPR, GetEcpm and
// GetBannerHeight to the default.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/IAdsService.h"

namespace Root {

class EcpmAdsModule : public IAdsService {
public:
    static constexpr float kSecondsBetweenLoads = 2.5f;

    // The services are shared with the caller; `runner` owns the load walks. Without a default
    // service the placeholder (not loaded) stands in.
    EcpmAdsModule(engine::Component* runner, std::shared_ptr<IAdsService> defaultService,
                  std::vector<std::shared_ptr<IAdsService>> candidates);
    ~EcpmAdsModule() override;
    EcpmAdsModule(const EcpmAdsModule&) = delete;
    EcpmAdsModule& operator=(const EcpmAdsModule&) = delete;

    void SetUseEcpm(AdsEnum adsType, bool isUse);
    bool IsUseEcpm(AdsEnum adsType) const;

    std::string GetInfo(AdsEnum adsType) override { return m_Default->GetInfo(adsType); }
    bool IsAcceptGDPR() override { return m_Default->IsAcceptGDPR(); }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) override;
    bool IsLoaded(AdsEnum adsType) override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum adsType) override { return m_Default->GetEcpm(adsType); }
    float GetBannerHeight() override { return m_Default->GetBannerHeight(); }

    bool IsLoadRunning(AdsEnum adsType) const;

private:
    static size_t Index(AdsEnum adsType);
    engine::Routine LoadWalk(AdsEnum adsType, ResultCallback loadCallback);
    void StopWalk(AdsEnum adsType);

    engine::Handle<engine::Component> m_Runner;
    std::shared_ptr<IAdsService> m_Default;
    std::vector<std::shared_ptr<IAdsService>> m_Candidates;
    std::array<bool, 4> m_UseEcpm{};
    std::array<engine::RoutineId, 4> m_LoadWalks{};
};

}  // namespace Root
