#pragma once
// The device's network reachability as the platform reports it. This build has no platform probe:
// it reports a local-area network until someone sets another value (tests, tools). Main thread use.
namespace engine {

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Network {
public:
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);
    // Any reachability other than NotReachable.
    static bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }
    // Test-only: back to the local-area network.
    static void ResetForTests();
};

}  // namespace engine
