#pragma once
// Turns its object about the world's vertical: the world Euler angles captured when it starts, plus
// frame time x 100 degrees of yaw every frame.
#include "engine/Component.h"
#include "engine/Math.h"

class Rotate : public engine::Cloneable<Rotate> {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vector3 angle{};  // the world Euler angles it sets

    void Start() override;
    void Update() override;
};
