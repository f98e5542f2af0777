/*
 * Plays one state of a shared, read-only controller at a time and fires the events of its clip as
 * time passes them. Advance drives this: it tries a transition, then runs the step pass by pass
 * through FireEvents and TryTransition until the frame time is used up. Parameter values sit in
 * m_Values, parallel to the controller's parameter list, and steer conditions and speed. Event
 * code can restart the animator in mid-step, so each restart changes m_Generation, and a step that
 * sees the change stops.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/ComponentSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
detail::ComponentSystem<Animator>& Animators() {
    return detail::SteppedSystem<Animator, FramePhase::Animation, &Animator::Advance>();
}

// A step that crosses more passes than this (a clip far shorter than a frame) drops the rest.
constexpr int kMaxPassesPerStep = 10000;

const char* KindName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Bytes are taken as unsigned, so characters above 127 do not sign-extend into the upper bits.
// Negative results are normal after the cast.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

// The copy shares the controller but not the playback: SetController starts it in the default
// state with default parameters, whatever the source was doing.
Animator::Animator(const Animator& other)
    : Cloneable(other), speed(other.speed), applyRootMotion(other.applyRootMotion),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable) {
    SetController(other.m_Controller);
}

// ResetParameters walks m_Values, so the vector must be sized to the new controller first. Without
// a controller m_State stays -1, which makes Advance do nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // Ends a step in progress when event code swaps the controller, since that step's clip belongs
    // to the old one.
    ++m_Generation;
    m_Values.assign(m_Controller ? m_Controller->parameters.size() : 0, Value{});
    m_State = -1;
    if (!m_Controller) return;
    ResetParameters();
    EnterState(m_Controller->defaultStateIndex, 0);
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::ParameterIndex(int hash, AnimatorControllerParameterType type) const {
    if (!m_Controller) return -1;
    int i = m_Controller->FindParameter(hash);
    if (i < 0) {
        Log::Warning("Animator: controller \"" +
                     m_Controller->name + "\" has no " + KindName(type) + " parameter of hash " + std::to_string(hash));
        return -1;
    }
    if (m_Controller->parameters[static_cast<size_t>(i)].type != type) {
        Log::Warning("Animator: controller \"" + m_Controller->name + "\": parameter \"" +
                     m_Controller->parameters[static_cast<size_t>(i)].name + "\" is not a " + KindName(type));
        return -1;
    }
    return i;
}

void Animator::SetFloat(int hash, float value) {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Float);
    if (i >= 0) m_Values[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(int hash) const {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Float);
    return i >= 0 ? m_Values[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Int);
    if (i >= 0) m_Values[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(int hash) const {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Int);
    return i >= 0 ? m_Values[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(int hash, bool value) {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Bool);
    if (i >= 0) m_Values[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(int hash) const {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Bool);
    return i >= 0 && m_Values[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(int hash) {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Trigger);
    if (i >= 0) m_Values[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(int hash) {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Trigger);
    if (i >= 0) m_Values[static_cast<size_t>(i)].b = false;
}
bool Animator::IsTriggerSet(int hash) const {
    int i = ParameterIndex(hash, AnimatorControllerParameterType::Trigger);
    return i >= 0 && m_Values[static_cast<size_t>(i)].b;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return m_Controller ? m_Controller->parameters : none;
}

void Animator::ResetParameters() {
    if (!m_Controller) return;
    for (size_t i = 0; i < m_Values.size(); ++i) {
        const auto& p = m_Controller->parameters[i];
        // A trigger starts unset even if its entry has defaultBool true.
        m_Values[i] = {p.defaultFloat, p.defaultInt,
                       p.type == AnimatorControllerParameterType::Bool ? p.defaultBool : false};
    }
}

// ---------------------------------------------------------------------------------------------
// States

void Animator::EnterState(int stateIndex, double clipSeconds) {
    // Needs a controller. Leaves m_Generation alone, so that a transition inside Advance does not
    // end the step; SetController, Play and Rebind bump it themselves.
    m_State = stateIndex;
    m_Time = clipSeconds;
    m_Pass = 0;
    m_Ended = false;
    m_NextEvent = 0;
    const AnimationClip* clip = m_Controller->ClipOf(stateIndex);
    // A start at 0 skips nothing, so an event at time 0 still fires on the first step.
    if (!clip || clipSeconds <= 0) return;
    // Started part-way: the events before the start belong to a pass that did not play.
    while (m_NextEvent < clip->events.size() &&
           static_cast<double>(clip->events[m_NextEvent].time) * clip->length <= clipSeconds)
        ++m_NextEvent;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!m_Controller) return;
    int s = m_Controller->FindState(stateHash);
    if (s < 0 || layer > 0) {
        Log::Warning("Animator: controller \"" +
                     m_Controller->name + "\" has no state of hash " + std::to_string(stateHash) + " on layer " +
                     std::to_string(layer));
        return;
    }
    ++m_Generation;
    const AnimationClip* clip = m_Controller->ClipOf(s);
    double length = clip ? clip->length : 0;
    double at = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
    // A looping clip keeps the fraction: 2.25 starts at 0.25. One that does not loop is cut to 1
    // below, so 2.25 starts at its end.
    if (clip && clip->loop && at >= 1) at -= std::floor(at);
    EnterState(s, std::min(at, 1.0) * length);
    if (clip && !clip->loop && at >= 1) m_Ended = true;  // at its end: holds the last pose
}

void Animator::Rebind() {
    if (!m_Controller) return;
    ++m_Generation;
    ResetParameters();
    EnterState(m_Controller->defaultStateIndex, 0);
}

double Animator::StateSpeed() const {
    const AnimatorState& st = m_Controller->states[static_cast<size_t>(m_State)];
    double v = static_cast<double>(st.speed) * static_cast<double>(speed);
    if (st.speedParameterIndex >= 0) v *= static_cast<double>(m_Values[static_cast<size_t>(st.speedParameterIndex)].f);
    return v > 0 ? v : 0.0;  // NaN too
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorConditionMode;
    for (const AnimatorCondition& k : t.conditions) {
        const Value& v = m_Values[static_cast<size_t>(k.parameterIndex)];
        bool isInt = m_Controller->parameters[static_cast<size_t>(k.parameterIndex)].type == AnimatorControllerParameterType::Int;
        // Compared as double, which holds any 32-bit int exactly; as float, 16777217 would equal
        // 16777216.
        double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        double th = static_cast<double>(k.threshold);
        bool ok = false;
        switch (k.mode) {
            case Mode::If: ok = v.b; break;
            case Mode::IfNot: ok = !v.b; break;
            case Mode::Greater: ok = x > th; break;
            case Mode::Less: ok = x < th; break;
            case Mode::Equals: ok = x == th; break;
            case Mode::NotEqual: ok = x != th; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition per call. atClipEnd tells that the clip has just finished a pass.
bool Animator::TryTransition(bool atClipEnd) {
    const AnimatorController& c = *m_Controller;
    // Once a clip has stopped at its end, m_Ended lifts the hold on later steps too, so a
    // transition whose conditions come true afterwards can still leave the state.
    bool held = c.states[static_cast<size_t>(m_State)].runsToEnd && !atClipEnd && !m_Ended;
    for (int fromAny = 1; fromAny >= 0; --fromAny) {
        for (const AnimatorTransition& t : c.transitions) {
            if (fromAny ? t.fromIndex != -1 : t.fromIndex != m_State) continue;
            if (held && !t.interrupts) continue;
            if (fromAny && t.toIndex == m_State && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // Only the taken transition uses up its triggers; a trigger tested by one that failed
            // stays set for a later step.
            for (const AnimatorCondition& k : t.conditions)
                if (c.parameters[static_cast<size_t>(k.parameterIndex)].type == AnimatorControllerParameterType::Trigger)
                    m_Values[static_cast<size_t>(k.parameterIndex)].b = false;
            EnterState(t.toIndex, 0);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Time and events

bool Animator::StillRunning(uint64_t generation) const {
    // The generation catches a Play or Rebind that leaves the animator enabled, which the other
    // tests would miss.
    return generation == m_Generation && !IsDestroyRequested() && isActiveAndEnabled() &&
           !gameObject().IsDestroyRequested();
}

// Walks the time-sorted events from m_NextEvent, turning normalised times into clip seconds: an
// event at 0.5 of a 2 s clip fires once upTo reaches 1.
bool Animator::FireEvents(double upTo) {
    const AnimationClip* clip = m_Controller->ClipOf(m_State);
    if (!clip) return true;
    uint64_t generation = m_Generation;
    while (m_NextEvent < clip->events.size() &&
           static_cast<double>(clip->events[m_NextEvent].time) * clip->length <= upTo) {
        // Moved on before the receivers run: if one calls Play, EnterState sets m_NextEvent afresh
        // and that value must stand.
        const AnimationClipEvent& e = clip->events[m_NextEvent++];
        GameObject& g = gameObject();
        // By index with the size read again, because event code may add components, which could
        // invalidate an iterator.
        for (size_t i = 0; i < g.components().size(); ++i) {
            Component* comp = g.components()[i].get();
            if (!comp->hasAwoken() || comp->IsDestroyRequested()) continue;
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(comp);
            if (!receiver) continue;
            Runtime::Guard("animation event", [&] { receiver->OnAnimationClipEvent(e); });
            // Checked after each receiver, before clip or e is used again: a controller change may
            // have released both.
            if (!StillRunning(generation)) return false;
        }
    }
    return true;
}

void Animator::Advance(double seconds) {
    if (!m_Controller || m_State < 0 || !(seconds > 0) || !std::isfinite(seconds)) return;
    if (!isActiveAndEnabled() || IsDestroyRequested()) return;
    uint64_t generation = m_Generation;
    TryTransition(false);
    double left = seconds;  // frame seconds still to run
    for (int passes = 0; left > 0 && passes < kMaxPassesPerStep; ++passes) {
        double rate = StateSpeed();
        if (rate <= 0) return;
        const AnimatorState& st = m_Controller->states[static_cast<size_t>(m_State)];
        const AnimationClip* clip = m_Controller->ClipOf(m_State);
        if (!clip || clip->length <= 0 || m_Ended) {
            m_Time += left * rate;  // nothing to reach: the state just holds
            return;
        }
        double length = clip->length;
        // Frame seconds to the clip's end: at 0.75 s of a 1 s clip with rate 0.5 this is 0.5, so a
        // step of 0.8 finishes the pass and leaves 0.3 for what follows.
        double toEnd = (length - m_Time) / rate;
        if (left < toEnd) {
            double to = m_Time + left * rate;
            // m_Time is stored only after the events return true, so a Play from event code keeps
            // its own start time.
            if (!FireEvents(to)) return;
            m_Time = to;
            return;
        }
        // Passing length itself, not a computed time, makes an event at 1 fire whatever the
        // rounding.
        if (!FireEvents(length)) return;
        left -= toEnd;
        m_Time = length;
        ++m_Pass;
        // A waiting transition comes before the wrap and before next. On success EnterState has
        // already reset the time.
        if (TryTransition(true)) continue;
        if (clip->loop) {
            m_Time = 0;
            m_NextEvent = 0;
        } else if (st.nextIndex >= 0) {
            EnterState(st.nextIndex, 0);
        } else {
            m_Ended = true;
        }
        if (!StillRunning(generation)) return;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!m_Controller || m_State < 0) return info;
    const AnimationClip* clip = m_Controller->ClipOf(m_State);
    info.shortNameHash = m_Controller->states[static_cast<size_t>(m_State)].nameHash;
    info.speed = static_cast<float>(StateSpeed());
    if (!clip) return info;
    info.length = clip->length;
    info.loop = clip->loop;
    // Two finished passes and 0.5 s into a looping 2 s clip give 2.25. Without a loop the value
    // stops at 1, though m_Time keeps growing after the end. A clip of length 0 counts as fraction
    // 1.
    double fraction = clip->length > 0 ? m_Time / clip->length : 1.0;
    info.normalizedTime = static_cast<float>(clip->loop ? m_Pass + fraction : std::min(fraction, 1.0));
    return info;
}

const AnimationClip* Animator::GetCurrentClip(int) const {
    return m_Controller && m_State >= 0 ? m_Controller->ClipOf(m_State) : nullptr;
}

void Animator::OnEnable() {
    Animators().Add(this);
    // The first enable skips this, so parameters or a state set before it survive.
    if (m_WasDisabled && !keepAnimatorStateOnDisable) Rebind();
    m_WasDisabled = false;
}

void Animator::OnDisable() {
    Animators().Remove(this);
    m_WasDisabled = true;
}

}  // namespace engine
