#pragma once
// Predicts whether a unit that leaves its board now would be hit by a train on the road.
//
// One test, in world axes, for an ally (side +x, forward +z) or an enemy (side -x, forward -z):
// 1. The origin S is the unit's position, or for a flank test the position moved unitRadius to the
//    right (+side) or left (-side).
// 2. A ray from (S.x, 0.5, S.z) along forward, at most 50, on boxLayer finds the near edge H of the
//    road box; no hit: false. H2 = H + forward x roadWidth is its far edge.
// 3. With the unit's front and back points F and B (S + 0.5 up, +-z x unitRadius), the test is true
//    when one of the lane tests (F, H), (F, H2), (B, H), (B, H2) is, tried in that order.
// Lane test (U, P): the unit walks toward the road at |centerT.z - U.z| / timeMoveToCenter, so it
// reaches P after t = |P - U| / that speed, while a train covers trainSpeed x t along the road.
// A ray from U along (P - U) + side x trainSpeed x t, at most 15, on trainLayer, finds a train that
// stands now where it would meet the unit. A speed toward the road that is 0 or not finite (a unit
// on the centre line, timeMoveToCenter 0) reads false with no ray cast.
//
// Each frame (its own per-frame call) while a unit is set that has not been sent yet,
// isPredictHit = the centre test for it. The ray casts share one reused 16-hit buffer.
#include <array>

#include "battle/IRoadBoxPredictor.h"
#include "battle/IRoadUnit.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RaycastHit.h"

class RoadBoxPredictor : public engine::Component, public IRoadBoxPredictor {
public:
    static constexpr int kHitBufferSize = 16;
    static constexpr float kRoadRayLength = 50.0f;
    static constexpr float kTrainRayLength = 15.0f;
    static constexpr float kRayHeight = 0.5f;

    engine::Handle<engine::GameObject> centerT;  // its z is the middle of the road
    int boxLayer = 0;                            // layer mask of the road box
    float roadWidth = 1.5f;
    float timeMoveToCenter = 1.5f;  // seconds a unit needs to reach the middle of the road
    float trainSpeed = 18.0f;       // world units per second
    int trainLayer = 0;             // layer mask of the trains
    float unitRadius = 0.0f;
    bool isPredictHit = false;

    void SetUnit(engine::Component* unit) override;
    engine::Component* unit() const { return m_Unit.Get(); }
    void SetUnitRadius(float radius) override { unitRadius = radius; }
    void SetTrainSpeed(float speed) override { trainSpeed = speed; }
    void SetTimeMoveToCenter(float seconds) override { timeMoveToCenter = seconds; }
    bool IsPredictHitTrain(bool isAlly, bool isCenter) override;
    bool IsPredictHitTrain(bool isAlly, bool isRightFlank, bool isCenter);

    void Update() override;

private:
    bool IsLaneHit(engine::Vector3 from, engine::Vector3 to, engine::Vector3 side);

    engine::Handle<engine::Component> m_Unit;
    const IRoadUnit* m_RoadUnit = nullptr;
    std::array<engine::RaycastHit, kHitBufferSize> m_HitResults{};
};
