#pragma once
// On a neutral figure: the first unit that touches it wins it. The figure's trigger volume is the
// unit capsule of the pooled unit object it is made from; the battle controller sets the figure up
// (ResetCharacter) and gives it onActive, the capture.
//
// A touch by a collider tagged "car", by an object without a unit, by a unit that is not alive
// (another figure: its unit part is held dead) or on a figure already touched does nothing.
// Otherwise the figure turns active, logs "Active Neutral unit" and "Neutral unit side:" + "enemy" or
// "ally", runs onActive with the touching unit and, for an ally, raises "GamePlay.UPDATE_DAILY_MISSION"
// (sender = this figure, p0 = captureNeutralUnit6, p1 = 1).
//
// Release() is called whenever the figure's object goes back to the pool: the object may come back
// as a unit, which must not capture anything.
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "engine/Animator.h"
#include "engine/Object.h"

class BaseCharacter;

class NeutralUnit : public engine::Cloneable<NeutralUnit, BaseBehaviour> {
public:
    static constexpr const char* kCarTag = "car";

    bool m_IsActive = true;  // already touched (or not set up as a figure)
    std::function<void(BaseCharacter&)> onActive;
    std::vector<engine::Handle<engine::Animator>> animtors;  // the figure's animators, found on first use

    // Ready for a touch: not active; each animator gets the trigger "run" and the float "speed" = runTime.
    void ResetCharacter(float runTime);
    // Off the field: active (touches ignored) and no capture.
    void Release();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool m_AnimatorsFound = false;
};
