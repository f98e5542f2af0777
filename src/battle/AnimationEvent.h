#pragma once
// The relay beside a unit's animator: its attack clips call OnAnimationEvent with an int (the
// clip events named "OnAnimationEvent"), which goes to `onAnimationEvent` when one is set.
#include <functional>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

class BaseCharacter;

class AnimationEvent : public engine::Cloneable<AnimationEvent>, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kFunctionName = "OnAnimationEvent";

    std::function<void(int)> onAnimationEvent;
    engine::Handle<BaseCharacter> baseCharacter;  // the owning unit, set by its DoStart

    void OnAnimationEvent(int param) {
        if (onAnimationEvent) onAnimationEvent(param);
    }
    void OnAnimationClipEvent(const engine::AnimationClipEvent& e) override;

    AnimationEvent() = default;
    // A copy relays to nobody until its own unit starts.
    AnimationEvent(const AnimationEvent& other) : Cloneable(other) {}
};
