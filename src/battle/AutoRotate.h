#pragma once
// Spins its object in steps of real time: while enabled, every 0.02 s of unscaled time it turns by
// Speed x 0.02 degrees about Direction in its own space. Enabling restarts the routine, which first
// sets Direction to (0, 0, -1); disabling stops it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class AutoRotate : public engine::Cloneable<AutoRotate> {
public:
    static constexpr float kStepSeconds = 0.02f;

    engine::Vector3 Direction{0.0f, 0.0f, 1.0f};
    float Speed = 100.0f;  // degrees per second

    void OnEnable() override;
    void OnDisable() override;

    AutoRotate() = default;
    AutoRotate(const AutoRotate& other) : Cloneable(other), Direction(other.Direction), Speed(other.Speed) {}

private:
    engine::Routine Spin();
    engine::RoutineId m_Routine;
};
