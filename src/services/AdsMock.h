#pragma once
// Placeholder ad service (inside the editor, and before the real module has started). Loads
// succeed when built "loaded"; every show is a success without skip. Results are posted to the
// main-thread action queue.
#include "services/IAdsService.h"

namespace Root {

class AdsMock : public IAdsService {
public:
    explicit AdsMock(bool isTestLoaded) : m_IsTestLoaded(isTestLoaded) {}

    std::string GetInfo(AdsEnum) override { return "AdsMock"; }
    bool IsAcceptGDPR() override { return true; }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) override { return 0.0; }
    // Screen dpi / 160 * 50 (a phone-sized banner); an unknown dpi reads as the screen default.
    float GetBannerHeight() override;

    bool IsTestLoaded() const { return m_IsTestLoaded; }

private:
    bool m_IsTestLoaded;
};

}  // namespace Root
