#pragma once
// Placeholder scene component for the app-tracking consent prompt of one mobile platform: its
// callbacks do nothing on this build.
#include "engine/Component.h"

namespace Root {

class AppTrackingTransparencyExample : public engine::Component {
public:
    void OnAuthorizationStatusReceived(int status) {}
    void OnAuthorizationRequestDone(int status) {}
};

}  // namespace Root
