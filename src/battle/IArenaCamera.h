#pragma once
// What the arena and the A/B application ask of the camera controller: the enemy peek switch of
// the PvP arena and the ally zoom of the framing. The camera controller implements it; the
// controllers that use it hold the camera's component by handle and read it through this
// interface, so a scene without a camera controller leaves both untouched.
#include "engine/Math.h"

class IArenaCamera {
public:
    virtual ~IArenaCamera() = default;

    virtual bool ShouldPeekEnemies() const = 0;
    virtual void SetShouldPeekEnemies(bool value) = 0;
    // The framing offset while the allies are zoomed, its second variant, and the ally zoom's
    // lower bound.
    virtual engine::Vector3 MainCamOffsetZoomAlly() const = 0;
    virtual void SetMainCamOffsetZoomAlly(engine::Vector3 offset) = 0;
    virtual engine::Vector3 MainCamOffsetZoomAlly2() const = 0;
    virtual void SetMinZoomAlly(float value) = 0;
};
