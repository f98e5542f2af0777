#pragma once
// Cars on the road, scenery only. From the fight button (on every level but the first) until the
// next board build, a car sets off on each track whenever that track's counter reaches the time
// drawn for it: a random template from the object pool at the track's start mark, driving its x
// linearly to the other end in a time drawn from timeCarMove, and back to the pool at the end.
// "GamePlay.START_FIGHT" draws the left track's first time from timeSpawnFirstTrainEnemy (the right
// one keeps its reset value); "GamePlay.SPAWN_UNITS" stops new cars and draws both times from
// intervalSpawnCar, while cars already moving finish their run.
//
// Draws from the engine's global generator, per car: the track's next time, the template index,
// the run time. Each frame the left track is served before the right one.
#include <vector>

#include "battle/RoadTrack.h"
#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class SkarvelTimeConfig;

namespace Quenzo {

class CarController : public engine::Component,
                      public IEventListener,
                      public IEventBehaviour,
                      public IController,
                      public IEventUpdate,
                      public IEventStart {
public:
    // Scene: m_Car2's first child is the left start (minimum x), m_Car1's the right start.
    engine::Handle<engine::GameObject> m_Car1;
    engine::Handle<engine::GameObject> m_Car2;
    float MIN_X = -20.0f;  // both replaced from the marks at start
    float MAX_X = 8.0f;
    std::vector<engine::Handle<engine::GameObject>> m_ListCars;  // car templates
    bool isPlaying = false;

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    void SetNewCar(bool isLeft);

    const RoadTrackTimer& LeftTimer() const { return m_Left; }
    const RoadTrackTimer& RightTimer() const { return m_Right; }

private:
    const SkarvelTimeConfig& Timing() const;
    void ResetTime();
    void ServeTrack(bool isLeft, RoadTrackTimer& timer, float deltaTime);

    engine::Vector3 m_OriginPosLeft{};
    engine::Vector3 m_OriginPosRight{};
    RoadTrackTimer m_Left;
    RoadTrackTimer m_Right;
};

}  // namespace Quenzo
