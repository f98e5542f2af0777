#pragma once

namespace Root {

// Values below INTERSTITIAL are banners.
enum class AdsEnum { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

inline bool IsBanner(AdsEnum type) { return static_cast<int>(type) < static_cast<int>(AdsEnum::INTERSTITIAL); }

}  // namespace Root
