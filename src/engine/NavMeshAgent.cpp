/*
 * Moves enabled agents in a straight line over x and z. OnEnable adds the agent to a shared
 * component system that runs Step in the Navigation phase, and OnDisable removes it and drops its
 * path. SetDestination only records the target; the transform changes in Step alone.
 */
#include "engine/NavMeshAgent.h"

#include <cmath>

#include "engine/ComponentSystem.h"
#include "engine/GameObject.h"

namespace engine {
namespace {
detail::ComponentSystem<NavMeshAgent>& Agents() {
    return detail::SteppedSystem<NavMeshAgent, FramePhase::Navigation, &NavMeshAgent::Step>();
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !Finite(target)) return false;
    m_Destination = target;
    m_HasPath = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    m_HasPath = false;
    m_Velocity = {};
}

float NavMeshAgent::remainingDistance() const {
    if (!m_HasPath) return 0;
    Vector3 p = transform().position();
    float dx = m_Destination.x - p.x, dz = m_Destination.z - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

void NavMeshAgent::Step(double stepSeconds) {
    float seconds = static_cast<float>(stepSeconds);
    // Cleared first, so that each early return below leaves the agent with zero velocity.
    m_Velocity = {};
    // The negated comparisons also turn away NaN.
    if (!m_HasPath || isStopped || !(seconds > 0) || !(speed > 0)) return;
    Vector3 p = transform().position();
    float dx = m_Destination.x - p.x, dz = m_Destination.z - p.z;
    float distance = std::sqrt(dx * dx + dz * dz);
    // A negative stopping distance counts as 0.
    float room = distance - std::max(stoppingDistance, 0.0f);
    if (!(room > 0)) return;
    float move = speed * seconds;
    Vector3 to;
    if (move >= room) {
        move = room;
        // Without a stopping distance the destination is copied, so scaling cannot leave the agent
        // a rounding error short.
        to = room == distance ? Vector3{m_Destination.x, p.y, m_Destination.z}
                              : Vector3{p.x + dx * (room / distance), p.y, p.z + dz * (room / distance)};
    } else {
        to = {p.x + dx * (move / distance), p.y, p.z + dz * (move / distance)};
    }
    transform().SetPosition(to);
    m_Velocity = {(to.x - p.x) / seconds, 0, (to.z - p.z) / seconds};
}

void NavMeshAgent::OnEnable() { Agents().Add(this); }

void NavMeshAgent::OnDisable() {
    Agents().Remove(this);
    ResetPath();
}

}  // namespace engine
