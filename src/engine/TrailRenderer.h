#pragma once
// Placeholder trail: keeps the play state of a trail behind a moving object (whether it emits, how
// long its points live, when it was last cleared); headless nothing is drawn.
#include "engine/Renderer.h"

namespace engine {

class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    float time = 5.0f;
    bool emitting = true;

    // Drops the points laid so far.
    void Clear() { ++m_ClearCount; }
    int clearCount() const { return m_ClearCount; }

private:
    int m_ClearCount = 0;
};

}  // namespace engine
