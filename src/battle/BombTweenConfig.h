#pragma once
// The shape of a knock-back flight: how high the unit flies, how far it is pushed, how long it flies.
struct BombTweenConfig {
    float flyHeight = 0.0f;
    float pushBackDistance = 0.0f;
    float duration = 0.0f;  // seconds
};
