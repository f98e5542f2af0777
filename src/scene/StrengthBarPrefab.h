#pragma once
// The strength bar as the scene places it: a world bar whose left end stands at local x -300 (the
// right end at 300), an arrow with a sprite at the centre, the orange and red zone bands scaled to
// the default zone edges, barSpeed 15.
#include "engine/GameObject.h"

class StrengthBar;

class StrengthBarPrefab {
public:
    static constexpr float kLeftX = -300.0f;
    static constexpr float kBarSpeed = 15.0f;

    // Creates the bar under `parent` (a root when null) and returns its component.
    static StrengthBar* Build(const char* name, engine::GameObject* parent = nullptr);
};
