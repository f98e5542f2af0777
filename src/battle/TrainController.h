#pragma once
// Trains on the road's two tracks. From the fight button (on every level but the first, stored
// level 0) until the next board build, a train sets off on each track whenever that track's counter
// reaches the time drawn for it: the left track (the enemy's side) runs from the left start mark to
// the right one, the right track (the player's side) the other way. Once the battle's sending time
// is closed (isAllowSendArmyToArea false, set by the battle clock), the next train on each track
// is endless: 50 wagons, 100 times the run and the distance, and no further train for 1000 s.
//
// Events: "GamePlay.START_FIGHT" starts the trains (first times from timeSpawnFirstTrainEnemy on
// the left, timeSpawnFirstTrainAlly on the right, the counters running on from the last reset);
// "GamePlay.SPAWN_UNITS" removes every train (each move is killed with completion, which returns
// its head and wagons to the object pool without the 1.75 s neutral-unit callback) and draws new
// times from intervalSpawnTrain. 1.75 s into each normal train it raises
// "GamePlay.SPAWN_NEUTRAL_UNIT" (OnTrack, isLeft, run time, start position, end x).
//
// Draws from the engine's global generator, per train in this order: the track's next time, the
// head type (an index of m_ListTrainHeadObj), the wagon count (0 to 2; none for an endless train),
// each wagon of head types 0 and 1 (an index of m_ListTrainWagonObj), the run time
// (timeTrainMove). Each frame the left track is served before the right one.
//
// A left train tells the road-box predictor its speed (|end x - start x| / run time), and takes
// exactly 4 s (an endless one 400 s) while Game::isEnemyAI is set. A right train shows the train
// warning until its head comes into the main camera's view (the head's Train component).
#include <vector>

#include "battle/RoadTrack.h"
#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

class SkarvelTimeConfig;

namespace Quenzo {

class WarningController;

class TrainController : public engine::Component,
                        public IEventListener,
                        public IEventBehaviour,
                        public IController,
                        public IEventUpdate,
                        public IEventStart,
                        public IEventAwake {
public:
    static constexpr int kEndlessWagons = 50;
    static constexpr float kEndlessFactor = 100.0f;
    static constexpr float kEndlessNextTime = 1000.0f;
    static constexpr float kEnemyAiRunTime = 4.0f;
    static constexpr float kNeutralUnitDelay = 1.75f;

    // Scene: m_Car2's first child is the left start (minimum x), m_Car1's the right start.
    engine::Handle<engine::GameObject> m_Car1;
    engine::Handle<engine::GameObject> m_Car2;
    // Scene templates: a head's index is its type (0 to 3); wagons of types 0 and 1, and the wagon
    // of type 2 (blue) and of type 3 (green).
    std::vector<engine::Handle<engine::GameObject>> m_ListTrainHeadObj;
    std::vector<engine::Handle<engine::GameObject>> m_ListTrainWagonObj;
    engine::Handle<engine::GameObject> m_BlueTransWagon;
    engine::Handle<engine::GameObject> m_GreenTransWagon;

    bool isPlaying = false;
    float MIN_X = 0.0f;
    float MAX_X = 0.0f;
    bool isAllowSendArmyToArea = false;  // the battle's sending time is open
    float distance = 0.0f;               // MAX_X - MIN_X

    // Local z of wagon `index` behind a head of `type`.
    static float GetPosZ(int type, int index);

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override {}
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // Spawns one train now (the frame's draws as described above).
    void SpawnNewTrain(bool isLeft, bool isEndless);
    // Every train off the road: moves killed with completion, heads and wagons back to the pool.
    void RemoveAllTrains();

    const RoadTrackTimer& LeftTimer() const { return m_Left; }
    const RoadTrackTimer& RightTimer() const { return m_Right; }
    bool IsFighting() const { return m_IsFighting; }
    const std::vector<engine::Handle<engine::GameObject>>& ListTrains() const { return m_ListTrains; }
    engine::Vector3 OriginPosLeft() const { return m_OriginPosLeft; }
    engine::Vector3 OriginPosRight() const { return m_OriginPosRight; }

private:
    const SkarvelTimeConfig& Timing() const;
    void ResetTime();
    void ServeTrack(bool isLeft, RoadTrackTimer& timer, float deltaTime);
    engine::GameObject* GetWagon(int type);
    void ReturnTrain(engine::GameObject* head);
    void OnLeftTrack(engine::GameObject& head, float& runTime, float& endX, bool isEndless);
    void OnRightTrack(engine::GameObject& head, float& runTime, float& endX, bool isEndless);

    engine::Vector3 m_OriginPosLeft{};
    engine::Vector3 m_OriginPosRight{};
    RoadTrackTimer m_Left;
    RoadTrackTimer m_Right;
    bool m_IsFighting = false;
    std::vector<engine::Handle<engine::GameObject>> m_ListTrains;  // heads set off since the last removal
    std::vector<engine::Sequence> m_ListTween;                     // their movement sequences
    engine::Handle<WarningController> warningController;
    std::vector<engine::GameObject*> m_ReturnScratch;
};

}  // namespace Quenzo
