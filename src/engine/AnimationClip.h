#pragma once
// Animation data: a clip has a length and events at fractions of it. Headless there are no curves;
// what counts is time, and the events that game code hangs on it.
#include <string>
#include <vector>

namespace engine {

// An event at `time` (a fraction of the clip, 0 to 1). It goes to the components of the animator's
// object that implement AnimationEventReceiver (Animator.h), with its function name and its int or
// string argument.
struct AnimationClipEvent {
    float time = 0;
    std::string functionName{};
    int intParameter = 0;
    std::string stringParameter{};
};

struct AnimationClip {
    std::string name{};
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationClipEvent> events{};  // any order; the controller sorts them by time
};

}  // namespace engine
