/*
 * Accumulates yaw in a stored copy of the angles captured by Start.
 */
#include "battle/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += engine::Time::deltaTime() * kDegreesPerSecond;
    transform().SetEulerAngles(angle);
}
