#pragma once
// The train warning: a blinking sign at the right edge of the screen, on the screen line of the
// player's track, shown while a train on that track has not come into view yet.
//
// Awake: the sign's screen x is 0.9 x the screen width and its scale (screen width / 1080) x 1.5.
// Start: the sign's alpha blinks to 0 and back, 0.5 s each way, for ever. Each frame the sign
// moves to the point at that x of the line through the screen points of subWay1 and subWay2 (seen
// by uiCam); when that line is vertical on screen, or the two points coincide, it keeps its last
// place. "GamePlay.SPAWN_UNITS" hides it; so does the battle clock when it runs out.
#include "core/EventInterfaces.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quenzo {

class WarningController : public engine::Component,
                          public IController,
                          public IEventAwake,
                          public IEventBehaviour,
                          public IEventStart,
                          public IEventListener,
                          public IEventUpdate {
public:
    static constexpr float kBlinkSeconds = 0.5f;

    engine::Handle<engine::GameObject> subWay1;  // two points on the player's track
    engine::Handle<engine::GameObject> subWay2;
    engine::Handle<engine::Camera> uiCam;
    engine::Handle<engine::Image> warningImg;
    float xPos = 0.0f;  // the sign's screen x

    // The sign is shown when isShow and Game::isHaveWarningTrain (read now) are both true, hidden
    // otherwise.
    void ShowWarning(bool isShow);
    bool IsWarningShown() const;

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

private:
    engine::Handle<engine::RectTransform> rectWarning;
};

}  // namespace Quenzo
