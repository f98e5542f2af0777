/*
 * Estimates whether a train would meet a unit on its way across the road. A ray along the unit's
 * forward direction finds the near road edge, and roadWidth gives the far one. IsLaneHit then
 * casts toward where a train would have to be now to arrive together with the unit. Update stores
 * the result for the centre line in isPredictHit.
 */
#include "battle/RoadBoxPredictor.h"

#include <cmath>
#include <span>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ray.h"

using engine::Vector3;

void RoadBoxPredictor::SetUnit(engine::Component* unit) {
    m_Unit = unit;
    // A component that is not an IRoadUnit gives null here, and Update then leaves isPredictHit
    // unchanged.
    m_RoadUnit = dynamic_cast<const IRoadUnit*>(unit);
}

bool RoadBoxPredictor::IsPredictHitTrain(bool isAlly, bool isCenter) {
    if (isCenter) return IsPredictHitTrain(isAlly, false, true);
    return IsPredictHitTrain(isAlly, true, false) || IsPredictHitTrain(isAlly, false, false);
}

bool RoadBoxPredictor::IsPredictHitTrain(bool isAlly, bool isRightFlank, bool isCenter) {
    engine::Component* unit = m_Unit.Get();
    if (!unit) return false;
    // Both directions are mirrored for enemies, who face the opposite way along z.
    const Vector3 side = isAlly ? Vector3::Right() : Vector3::Left();
    const Vector3 forward = isAlly ? Vector3::Forward() : Vector3::Back();
    Vector3 s = unit->transform().position();
    if (!isCenter) s += (isRightFlank ? side : -side) * unitRadius;

    engine::RaycastHit& roadHit = m_HitResults[0];
    if (!engine::Physics::Raycast(engine::Ray({s.x, kRayHeight, s.z}, forward), roadHit, kRoadRayLength, boxLayer))
        return false;
    // Copied out because roadHit refers to the shared hit buffer, which the casts in IsLaneHit
    // overwrite.
    const Vector3 nearEdge = roadHit.point;
    const Vector3 farEdge = nearEdge + forward * roadWidth;

    const Vector3 raised = s + Vector3::Up() * kRayHeight;
    const Vector3 front = raised + Vector3::Forward() * unitRadius;
    const Vector3 back = raised + Vector3::Back() * unitRadius;
    return IsLaneHit(front, nearEdge, side) || IsLaneHit(front, farEdge, side) || IsLaneHit(back, nearEdge, side) ||
           IsLaneHit(back, farEdge, side);
}

bool RoadBoxPredictor::IsLaneHit(Vector3 from, Vector3 to, Vector3 side) {
    const float centerZ = centerT ? centerT->transform().position().z : 0.0f;
    // The speed that covers the z distance to the centre in timeMoveToCenter: 6 units in 3 seconds
    // is 2. A unit already level with the centre gives 0 and is rejected before the division
    // below.
    const float speed = std::fabs(centerZ - from.z) / timeMoveToCenter;
    if (!std::isfinite(speed) || speed <= 0.0f) return false;
    const Vector3 toMeeting = to - from;
    // The train's travel while the unit reaches the edge: 4 units at speed 2 take 2 seconds, so a
    // train at speed 10 is looked for 20 units to the side.
    const float trainShift = trainSpeed * toMeeting.Magnitude() / speed;
    const Vector3 direction = toMeeting + side * trainShift;
    if (!std::isfinite(direction.SqrMagnitude()) || direction.SqrMagnitude() == 0.0f) return false;
    const engine::Ray ray(from, direction);
    return engine::Physics::RaycastAll(ray, std::span<engine::RaycastHit>(m_HitResults), kTrainRayLength, trainLayer) > 0;
}

void RoadBoxPredictor::Update() {
    // Once the unit is sent to battle, the last prediction stays as it was.
    if (!m_Unit || !m_RoadUnit || m_RoadUnit->IsSentToBattle()) return;
    isPredictHit = IsPredictHitTrain(!m_RoadUnit->IsEnemyUnit(), true);
}
