/*
 * Turns its object in small fixed steps from an endless coroutine that lives from enable to
 * disable.
 */
#include "battle/AutoRotate.h"

#include "engine/Transform.h"

void AutoRotate::OnEnable() {
    StopCoroutine(m_Routine);
    m_Routine = StartCoroutine(Spin());
}

void AutoRotate::OnDisable() {
    StopCoroutine(m_Routine);
    m_Routine = {};
}

engine::Routine AutoRotate::Spin() {
    Direction = {0.0f, 0.0f, -1.0f};
    while (true) {
        co_await engine::WaitForSecondsRealtime{kStepSeconds};
        engine::Transform& t = transform();
        // The default Speed of 100 gives 2 degrees a step.
        t.SetLocalRotation(t.localRotation() * engine::Quaternion::AngleAxis(Speed * kStepSeconds, Direction));
    }
}
