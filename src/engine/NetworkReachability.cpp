/*
 * Keeps one reachability value for the whole process: the getter returns what was last stored,
 * starting from local-area network.
 */
#include "engine/NetworkReachability.h"

namespace engine {
namespace {
NetworkReachability s_Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Network::internetReachability() { return s_Reachability; }
void Network::SetInternetReachability(NetworkReachability value) { s_Reachability = value; }
void Network::ResetForTests() { s_Reachability = NetworkReachability::ReachableViaLocalAreaNetwork; }

}  // namespace engine
