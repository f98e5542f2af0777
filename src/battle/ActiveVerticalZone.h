#pragma once
// Shows a particle system only within a band of heights: every frame its object's world y is read;
// outside [zoneY.x, zoneY.y] a living system is stopped and cleared, inside a system that is not
// alive plays. The system is the one on the same object, taken when the component starts.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

namespace Vexa2 {

class ActiveVerticalZone : public engine::Cloneable<ActiveVerticalZone> {
public:
    engine::Vector2 zoneY{-2.7f, 1.8f};
    float y = 0.0f;  // the world height read last

    void Start() override;
    void Update() override;

    ActiveVerticalZone() = default;
    ActiveVerticalZone(const ActiveVerticalZone& other) : Cloneable(other), zoneY(other.zoneY) {}

private:
    engine::Handle<engine::ParticleSystem> m_ParticleSystem;
};

}  // namespace Vexa2
