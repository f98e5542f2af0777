#pragma once
// Beside an animator: clip events named "TriggerVfx" play a shared effect. The event's text is
// "index,x,y,z" (an integer and three decimals with a point, e.g. "0,0,1.2,0.3"): effect `index`
// plays at the local point (x, y, z) of this component's transform, in world space, with the local
// scale of the transform's parent as its scale ((1, 1, 1) without a parent). A text of another form
// plays nothing and writes a warning. The shared effects are found in the scene when the component
// starts.
#include <optional>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class CharacterEffects;

class AnimationVFXTrigger : public engine::Cloneable<AnimationVFXTrigger>, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kFunctionName = "TriggerVfx";

    struct VfxEvent {
        int index = 0;
        engine::Vector3 localPoint{};
    };
    // "index,x,y,z", culture-neutral, spaces around the parts allowed; nothing for any other form.
    static std::optional<VfxEvent> Parse(std::string_view param);

    void TriggerVfx(std::string_view param);
    void OnAnimationClipEvent(const engine::AnimationClipEvent& e) override;
    void Start() override;

    AnimationVFXTrigger() = default;
    // A copy finds the effects itself when it starts.
    AnimationVFXTrigger(const AnimationVFXTrigger& other) : Cloneable(other) {}

private:
    engine::Handle<CharacterEffects> _characterEffects;
};
