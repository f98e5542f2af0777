#include "engine/NavMeshAgent.h"

#include <cmath>

#include "engine/ComponentSystem.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
void StepAll();
void Forget();
detail::ComponentSystem<NavMeshAgent>& Agents() {
    static auto* system = new detail::ComponentSystem<NavMeshAgent>(FramePhase::Navigation, StepAll, Forget);
    return *system;
}
void StepAll() {
    float dt = static_cast<float>(static_cast<double>(Time::State().deltaNs) * 1e-9);
    Agents().Walk([dt](NavMeshAgent& a) { a.Step(dt); });
}
void Forget() { Agents().Clear(); }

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

void NavMeshAgent::Step(float seconds) {
    m_Velocity = {};
    if (!m_HasPath || isStopped || !(seconds > 0) || !(speed > 0)) return;
    Vector3 p = transform().position();
    float dx = m_Destination.x - p.x, dz = m_Destination.z - p.z;
    float distance = std::sqrt(dx * dx + dz * dz);
    float room = distance - std::max(stoppingDistance, 0.0f);
    if (!(room > 0)) return;
    float move = std::min(speed * seconds, room);
    float f = move / distance;
    Vector3 to{p.x + dx * f, p.y, p.z + dz * f};
    transform().SetPosition(to);
    m_Velocity = {dx * f / seconds, 0, dz * f / seconds};
}

void NavMeshAgent::OnEnable() { Agents().Add(this); }

void NavMeshAgent::OnDisable() {
    Agents().Remove(this);
    ResetPath();
}

}  // namespace engine
