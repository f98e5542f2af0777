/*
 * Keeps a particle system running only while its object is within a height band.
 */
#include "battle/ActiveVerticalZone.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Vexa2 {

void ActiveVerticalZone::Start() { m_ParticleSystem = gameObject().GetComponent<engine::ParticleSystem>(); }

void ActiveVerticalZone::Update() {
    y = transform().position().y;
    engine::ParticleSystem* ps = m_ParticleSystem.Get();
    if (!ps) return;
    // Both bounds count as inside: with the default zone, y = 1.8 still plays.
    const bool inside = y >= zoneY.x && y <= zoneY.y;
    if (!inside && ps->IsAlive()) {
        ps->Stop(true);
        ps->Clear();
    } else if (inside && !ps->IsAlive()) {
        ps->Play();
    }
}

}  // namespace Vexa2
