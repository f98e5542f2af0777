#pragma once
// A navigation agent: moves its object straight toward a destination on the ground plane.
// Stepped from the runtime's Navigation phase (after tweens, before animators), once per frame
// with the scaled frame time, in agent creation order.
//
// - Each step starts from the transform's current position (where tweens or game code left it) and
//   moves x and z by at most speed × frame time toward the destination, stopping `stoppingDistance`
//   short of it (distance on x, z). The y coordinate and the rotation are never changed.
// - No path finding: the path is the straight line. An agent without a path, or with isStopped,
//   stands. SetDestination keeps isStopped as it is.
// - A disabled agent (or one on an inactive object) does not move and forgets its path; while
//   disabled, SetDestination fails (returns false).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class NavMeshAgent : public Cloneable<NavMeshAgent> {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    // Holds the agent where it is, keeping its path.
    bool isStopped = false;

    // False (and no path) when the agent is disabled or the point is not finite.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return m_Destination; }
    bool hasPath() const { return m_HasPath; }
    // Drops the path: the agent stands until the next SetDestination.
    void ResetPath();
    // Distance on x, z from the object to the destination; 0 without a path.
    float remainingDistance() const;
    // The last step's move divided by its time (y 0); zero while standing.
    Vector3 velocity() const { return m_Velocity; }

    // One step of `seconds` (the Navigation phase calls this; tests may too).
    void Step(double seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 m_Destination{};
    Vector3 m_Velocity{};
    bool m_HasPath = false;
};

}  // namespace engine
