#pragma once
// Debug: an explosion at this object. Detonate finds every collider within `radius` (the physics'
// sphere overlap, on the ground plane): a unit gets the physics knock-back of BaseCharacter with
// these settings from this position; any other collider with a body gets an explosion force.
#include "engine/Component.h"
#include "engine/Rigidbody.h"

class TestExplosion : public engine::Cloneable<TestExplosion> {
public:
    static constexpr int kMaxColliders = 64;  // colliders reached by one detonation, the earliest made

    float radius = 1.0f;
    float power = 10.0f;
    float upModifier = 3.0f;
    float duration = 2.0f;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    float characterMass = 0.0f;
    float characterDrag = 0.0f;

    void Detonate();
};
