/*
 * Runs trains along the two tracks of the road during a fight. Each track has its own timer; when
 * one falls due, SpawnNewTrain builds a head with wagons from the pool, the track's method sets
 * its heading, end point and warning, and a sequence moves it and returns it at the end.
 * BehaviourStart must have read the two start marks before a train can be placed. The events drive
 * the state: SPAWN_UNITS clears the road and stops the timers, START_FIGHT starts them.
 */
#include "battle/TrainController.h"

#include <cmath>

#include "battle/IRoadBoxPredictor.h"
#include "battle/Train.h"
#include "battle/WarningController.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/ObjectPool.h"
#include "engine/Tweens.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

namespace Quenzo {

using engine::GameObject;
using RoadTrack::RandomIn;

namespace {
bool IsLongTrain(int type) { return type == 2 || type == 3; }
}  // namespace

float TrainController::GetPosZ(int type, int index) {
    // Wagons line up behind the head on its local z: types 2 and 3 put theirs at -18.45, -35.9 and
    // so on, the others at -14.5, -27.7 and so on.
    if (IsLongTrain(type)) return -18.45f + -17.45f * static_cast<float>(index);
    return -14.5f + -13.2f * static_cast<float>(index);
}

void TrainController::LocateController() { Controllers::Add<TrainController>(this); }

const SkarvelTimeConfig& TrainController::Timing() const { return *Pool::Get<SkarvelTimeConfig>(); }

void TrainController::BehaviourStart() {
    warningController = Controllers::Get<WarningController>();
    m_OriginPosLeft = RoadTrack::StartMark(m_Car2);
    m_OriginPosRight = RoadTrack::StartMark(m_Car1);
    MIN_X = m_OriginPosLeft.x;
    MAX_X = m_OriginPosRight.x;
    distance = MAX_X - MIN_X;
}

void TrainController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == GameEvent::SPAWN_UNITS) {
        // The road is cleared before the timers restart, so no train of the last battle runs on
        // into the new set-up.
        RemoveAllTrains();
        ResetTime();
        m_IsFighting = false;
        isPlaying = false;
    } else if (gameEvent == GameEvent::START_FIGHT) {
        // At level 0 isPlaying is not raised, so after a set-up no trains come, though the fight
        // flags below are still set.
        if (Pool::Get<PlayerSecret>()->level != 0) {
            isPlaying = true;
            m_Left.timeNextSpawn = RandomIn(Timing().timeSpawnFirstTrainEnemy);
            m_Right.timeNextSpawn = RandomIn(Timing().timeSpawnFirstTrainAlly);
        }
        isAllowSendArmyToArea = true;
        m_IsFighting = true;
    }
}

void TrainController::ResetTime() {
    m_Left.Reset(Timing().intervalSpawnTrain);
    m_Right.Reset(Timing().intervalSpawnTrain);
}

void TrainController::BehaviourUpdate(float deltaTime) {
    if (!isPlaying) return;
    ServeTrack(true, m_Left, deltaTime);
    ServeTrack(false, m_Right, deltaTime);
}

void TrainController::ServeTrack(bool isLeft, RoadTrackTimer& timer, float deltaTime) {
    if (!timer.Tick(deltaTime)) return;
    // A train is endless when it falls due in a fight while isAllowSendArmyToArea is false; the
    // same flag then picks the next wait, the wagon count and the length of the run.
    const bool isEndless = m_IsFighting && !isAllowSendArmyToArea;
    timer.timeNextSpawn = isEndless ? kEndlessNextTime : RandomIn(Timing().intervalSpawnTrain);
    SpawnNewTrain(isLeft, isEndless);
}

GameObject* TrainController::GetWagon(int type) {
    if (type == 3) return m_GreenTransWagon.Get();
    if (type == 2) return m_BlueTransWagon.Get();
    const int index = engine::Random::Range(0, static_cast<int>(m_ListTrainWagonObj.size()));
    // With an empty list no index passes this test, so the result is null.
    if (index < 0 || index >= static_cast<int>(m_ListTrainWagonObj.size())) return nullptr;
    return m_ListTrainWagonObj[static_cast<size_t>(index)].Get();
}

void TrainController::SpawnNewTrain(bool isLeft, bool isEndless) {
    // The type is the head's index in the list, and it also decides the wagon model and the wagon
    // spacing.
    const int type = engine::Random::Range(0, static_cast<int>(m_ListTrainHeadObj.size()));
    GameObject* headTemplate = type >= 0 && type < static_cast<int>(m_ListTrainHeadObj.size())
                                   ? m_ListTrainHeadObj[static_cast<size_t>(type)].Get()
                                   : nullptr;
    if (!headTemplate) return;
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    GameObject* head = pool.Take(headTemplate);
    const engine::Vector3 start = isLeft ? m_OriginPosLeft : m_OriginPosRight;
    head->transform().SetPosition(start);

    const int wagons = isEndless ? kEndlessWagons : engine::Random::Range(0, 3);
    for (int i = 0; i < wagons; ++i) {
        GameObject* wagon = pool.Take(GetWagon(type), head);
        // A missing wagon leaves a gap: i still advances, so the later ones keep their own places.
        if (!wagon) continue;
        // A pooled wagon may still carry the scale and place of its last run, so both are set
        // anew, relative to the head.
        wagon->transform().SetLocalScale(engine::Vector3::One());
        wagon->transform().SetLocalPosition({0.0f, 0.0f, GetPosZ(type, i)});
    }

    // Both values go to the track method by reference; it always sets endX and may change runTime,
    // so the tween must be built after it.
    float runTime = RandomIn(Timing().timeTrainMove);
    float endX = 0.0f;
    if (isLeft)
        OnLeftTrack(*head, runTime, endX, isEndless);
    else
        OnRightTrack(*head, runTime, endX, isEndless);

    // The callback runs later, when the controller or the head may be gone; handles let it notice
    // that.
    engine::Handle<GameObject> headHandle(head);
    engine::Handle<engine::Component> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Insert(0.0f, engine::Tweens::MoveX(head->transform(), endX, runTime)
                              .SetEase(engine::Ease::Linear)
                              .OnComplete([self, headHandle] {
                                  if (self) static_cast<TrainController*>(self.Get())->ReturnTrain(headHandle.Get());
                              }));
    // Endless trains announce no neutral unit. For the others the event carries the final run time
    // and end point, as the track method left them.
    if (!isEndless)
        sequence.InsertCallback(kNeutralUnitDelay, [isLeft, runTime, start, endX] {
            Events::RaiseSpawnNeutralUnitOnTrack(Game::NeutralUnitType::OnTrack, isLeft, runTime, start, endX);
        });
    m_ListTween.push_back(sequence);
    m_ListTrains.push_back(headHandle);
}

void TrainController::OnLeftTrack(GameObject& head, float& runTime, float& endX, bool isEndless) {
    // The fixed time replaces the drawn one before the endless factor is applied, so it is
    // stretched as well.
    if (Pool::Get<Game>()->isEnemyAI) runTime = kEnemyAiRunTime;
    head.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    endX = MAX_X;
    if (isEndless) {
        // Time grows by the factor f but the way by 1 + f, so an endless train is faster: f = 2
        // would mean three lengths in two run times, 1.5 times the speed.
        runTime *= kEndlessFactor;
        endX += kEndlessFactor * distance;
    }
    if (IRoadBoxPredictor* predictor = Pool::Get<RoadBoxPredictorRef>()->Get())
        predictor->SetTrainSpeed(std::fabs(endX - m_OriginPosLeft.x) / runTime);
    // A head that ran on the right track before keeps its Train component; it warns no more.
    if (Train* train = head.GetComponent<Train>()) train->onBecameVisible = nullptr;
}

void TrainController::OnRightTrack(GameObject& head, float& runTime, float& endX, bool isEndless) {
    head.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    endX = MIN_X;
    if (isEndless) {
        runTime *= kEndlessFactor;
        endX -= kEndlessFactor * distance;
    }
    WarningController* warning = warningController.Get();
    // The warning goes up as soon as the train is placed and comes down when the head enters the
    // view.
    if (warning) warning->ShowWarning(true);
    Train* train = head.GetComponent<Train>();
    // A head from the pool may already have the component from an earlier run; it is reused, and
    // its callback is replaced below.
    if (!train) train = head.AddComponent<Train>();
    engine::Handle<WarningController> warningHandle(warning);
    train->onBecameVisible = [warningHandle] {
        if (WarningController* w = warningHandle.Get()) w->ShowWarning(false);
    };
}

void TrainController::ReturnTrain(GameObject* head) {
    if (!head) return;
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    // Copied first: each return moves the wagon out of the head's children.
    m_ReturnScratch.clear();
    for (engine::Transform* child : head->transform().children()) m_ReturnScratch.push_back(&child->gameObject());
    for (GameObject* child : m_ReturnScratch) pool.Return(child);  // the head's own parts are no pool's
    m_ReturnScratch.clear();
    pool.Return(head);
}

void TrainController::RemoveAllTrains() {
    // The sequences are stopped before the heads go back, so that no tween still moves a head the
    // pool may hand out again.
    for (engine::Sequence& sequence : m_ListTween) sequence.Kill(true);
    for (const auto& head : m_ListTrains) ReturnTrain(head.Get());
    m_ListTween.clear();
    m_ListTrains.clear();
}

}  // namespace Quenzo
