#pragma once
// The rise shared by the floating texts: the object is put back where it stood the first time
// (captured then, and marked by a flag, so an object standing at the origin is captured once too),
// shown, and moved up; when the rise is over it is hidden and `done` runs.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

class FloatingRise {
public:
    // Local y + height in riseSeconds, then holdSeconds of pause, then hidden and `done`; in scaled
    // time, ending silently (no callback) with the object. Not started yet: callers may add
    // settings and callbacks.
    engine::Sequence Start(engine::GameObject& object, float height, float riseSeconds, float holdSeconds,
                           std::function<void()> done);
    // Back to the captured local position (capturing the current one the first time).
    void ResetPosition(engine::GameObject& object);
    // Takes the current local position as the one to return to.
    void Capture(engine::GameObject& object);

    bool captured() const { return m_Captured; }
    engine::Vector3 originalPosition() const { return m_OriginalPosition; }

private:
    engine::Vector3 m_OriginalPosition{};
    bool m_Captured = false;
};
