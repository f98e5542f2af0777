/*
 * Sends pooled cars along two opposite tracks. Events switch isPlaying and set the timers,
 * BehaviourUpdate ticks both timers, and a due timer leads through ServeTrack to SetNewCar, which
 * places a car and hands it to a tween. BehaviourStart must have read the start marks before a car
 * is sent, since they supply both the start positions and the ends of the runs.
 */
#include "battle/CarController.h"

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/ObjectPool.h"
#include "engine/Tweens.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

namespace Quenzo {

using engine::GameObject;
using RoadTrack::RandomIn;

void CarController::LocateController() { Controllers::Add<CarController>(this); }

const SkarvelTimeConfig& CarController::Timing() const { return *Pool::Get<SkarvelTimeConfig>(); }

void CarController::BehaviourStart() {
    m_OriginPosLeft = RoadTrack::StartMark(m_Car2);
    m_OriginPosRight = RoadTrack::StartMark(m_Car1);
    // Each track ends at the other track's start x, so these two values serve as finish lines in
    // SetNewCar.
    MIN_X = m_OriginPosLeft.x;
    MAX_X = m_OriginPosRight.x;
}

void CarController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == GameEvent::SPAWN_UNITS) {
        ResetTime();
        isPlaying = false;
    } else if (gameEvent == GameEvent::START_FIGHT && Pool::Get<PlayerSecret>()->level != 0) {
        isPlaying = true;
        // Replaces the interval drawn by ResetTime, for the left track alone.
        m_Left.timeNextSpawn = RandomIn(Timing().timeSpawnFirstTrainEnemy);
    }
}

void CarController::ResetTime() {
    m_Left.Reset(Timing().intervalSpawnCar);
    m_Right.Reset(Timing().intervalSpawnCar);
}

void CarController::BehaviourUpdate(float deltaTime) {
    if (!isPlaying) return;
    ServeTrack(true, m_Left, deltaTime);
    ServeTrack(false, m_Right, deltaTime);
}

void CarController::ServeTrack(bool isLeft, RoadTrackTimer& timer, float deltaTime) {
    if (!timer.Tick(deltaTime)) return;
    // Drawn before the car is chosen; swapping these two lines would change the order of draws
    // from the shared generator.
    timer.timeNextSpawn = RandomIn(Timing().intervalSpawnCar);
    SetNewCar(isLeft);
}

void CarController::SetNewCar(bool isLeft) {
    const int index = engine::Random::Range(0, static_cast<int>(m_ListCars.size()));
    GameObject* carTemplate =
        index >= 0 && index < static_cast<int>(m_ListCars.size()) ? m_ListCars[static_cast<size_t>(index)].Get() : nullptr;
    // An empty list or a template that is gone skips this car before a run time is drawn; the
    // track tries again after its next interval.
    if (!carTemplate) return;
    GameObject* car = engine::ObjectPool::Instance().Take(carTemplate);
    car->transform().SetPosition(isLeft ? m_OriginPosLeft : m_OriginPosRight);
    car->transform().SetEulerAngles({0.0f, isLeft ? 90.0f : -90.0f, 0.0f});
    const float endX = isLeft ? MAX_X : MIN_X;
    const float runTime = RandomIn(Timing().timeCarMove);
    // The callback holds a handle, not a raw pointer, because the car could be destroyed before
    // its run ends.
    engine::Handle<GameObject> carHandle(car);
    engine::Tweens::MoveX(car->transform(), endX, runTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([carHandle] { engine::ObjectPool::Instance().Return(carHandle.Get()); });
}

}  // namespace Quenzo
