#pragma once
// Which of the per-platform ids of the services configuration apply to this build: the Android
// ids on Android builds, the iOS ids everywhere else.
namespace Root {

struct RunningPlatform {
    static constexpr bool IsAndroid() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }
};

}  // namespace Root
