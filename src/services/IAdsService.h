#pragma once
// Banners, interstitials and rewarded ads behind one interface. Results arrive later through the
// callbacks (never inside the call for the real module), on the main thread.
#include <functional>
#include <string>

#include "services/AdsEnum.h"
#include "services/AdsEventArgs.h"

namespace Root {

class IAdsService {
public:
    using ResultCallback = std::function<void(const AdsEventArgs&)>;
    virtual ~IAdsService() = default;

    virtual std::string GetInfo(AdsEnum adsType) = 0;
    virtual bool IsAcceptGDPR() = 0;
    virtual void Load(AdsEnum adsType, ResultCallback loadCallback) = 0;
    virtual void Show(AdsEnum adsType, ResultCallback showCallback) = 0;
    virtual void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) = 0;
    virtual bool IsLoaded(AdsEnum adsType) = 0;
    virtual void Hide(AdsEnum adsType) = 0;
    virtual double GetEcpm(AdsEnum adsType) = 0;
    // Screen pixels.
    virtual float GetBannerHeight() = 0;
};

}  // namespace Root
