#pragma once
// Shrinks chosen UI elements on screens wider than 16:9 (tablet shapes), once, when it wakes:
// r = height / width; r >= 16:9 gives factor 1 and offset 0, r <= 4:3 factor 0.7 and offset -110,
// between them both follow t = (r - 4/3) / (16/9 - 4/3) linearly. `scaleAll` is scaled by the
// factor in x and y, `scaleX` in x, `scaleY` in y (z becomes 1); the game-over panel's anchored
// position becomes (0, offset).
#include <vector>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quenzo {

class ScaleIpadController : public engine::Component, public IController, public IEventAwake, public IEventBehaviour {
public:
    struct Fit {
        float factor = 1.0f;
        float offset = 0.0f;
    };
    // The factor and panel offset of a screen of `width` x `height` pixels.
    static Fit FitFor(int width, int height);

    std::vector<engine::Handle<engine::GameObject>> scaleAll;
    std::vector<engine::Handle<engine::GameObject>> scaleX;
    std::vector<engine::Handle<engine::GameObject>> scaleY;
    engine::Handle<engine::GameObject> portraitGameOver;  // holds the game-over panel's rect transform

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
};

}  // namespace Quenzo
