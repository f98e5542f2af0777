/*
 * Turns a controller written with names into a checked, read-only one that works by index. Make
 * goes through parameters, clips, states and then transitions, because the later kinds refer to
 * the earlier ones, and the first fault throws through Fail. After that an Animator can index
 * states, clips and parameters without checking again, and needs a search only for hashes that
 * come from game code.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Animator.h"

namespace engine {
namespace {
// Does not return, so code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const AnimatorController& c, const std::string& what) {
    throw std::invalid_argument("animator controller \"" + c.name + "\": " + what);
}

int IndexOfState(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
}
int IndexOfParameter(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.parameters.size(); ++i)
        if (c.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}
int IndexOfClip(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.clips.size(); ++i)
        if (c.clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// Expects parameterIndex to be resolved already. Triggers take If; bools take If and IfNot; ints
// take the four comparisons; floats take Greater and Less but no equality test.
void CheckCondition(const AnimatorController& c, const AnimatorTransition& t, const AnimatorCondition& k) {
    using Type = AnimatorControllerParameterType;
    using Mode = AnimatorConditionMode;
    std::string where = "transition " + (t.from.empty() ? std::string("(any state)") : t.from) + " -> " + t.to;
    // Must come before the lookup below, which would otherwise index with -1.
    if (k.parameterIndex < 0) Fail(c, where + ": unknown parameter \"" + k.parameter + "\"");
    Type type = c.parameters[static_cast<size_t>(k.parameterIndex)].type;
    bool flag = k.mode == Mode::If || k.mode == Mode::IfNot;
    bool ok = (type == Type::Trigger && k.mode == Mode::If) || (type == Type::Bool && flag) ||
              ((type == Type::Int || type == Type::Float) && !flag && !(type == Type::Float && (k.mode == Mode::Equals || k.mode == Mode::NotEqual)));
    if (!ok) Fail(c, where + ": the condition does not suit parameter \"" + k.parameter + "\"");
    if (!std::isfinite(k.threshold)) Fail(c, where + ": threshold of \"" + k.parameter + "\" is not a number");
}
// Names present, each once, and their hashes apart.
template <class Entry>
void HashNames(const AnimatorController& c, std::vector<Entry>& list, const std::string& kind) {
    // Overwrites whatever nameHash the caller left and compares each entry with those before it.
    for (size_t i = 0; i < list.size(); ++i) {
        auto& e = list[i];
        if (e.name.empty()) Fail(c, "a " + kind + " has no name");
        e.nameHash = Animator::StringToHash(e.name);
        for (size_t j = 0; j < i; ++j) {
            // Tested before the hashes, since equal names also have equal hashes and would get the
            // wrong message.
            if (list[j].name == e.name) Fail(c, kind + " \"" + e.name + "\" is declared twice");
            // FindParameter and FindState see only the hash, so the second of two colliding names
            // could not be reached.
            if (list[j].nameHash == e.nameHash)
                Fail(c, kind + "s \"" + list[j].name + "\" and \"" + e.name + "\" share a hash");
        }
    }
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Make(AnimatorController c) {
    HashNames(c, c.parameters, "parameter");
    for (size_t i = 0; i < c.clips.size(); ++i) {
        auto& clip = c.clips[i];
        // IndexOfClip gives the first match, so a repeat finds an earlier index: for clips a, b, a
        // the entry at 2 gets 0 and fails.
        if (IndexOfClip(c, clip.name) != static_cast<int>(i)) Fail(c, "clip \"" + clip.name + "\" is declared twice");
        if (!std::isfinite(clip.length) || clip.length < 0) Fail(c, "clip \"" + clip.name + "\" has a bad length");
        for (auto& e : clip.events)
            if (!std::isfinite(e.time) || e.time < 0 || e.time > 1)
                Fail(c, "clip \"" + clip.name + "\" has an event outside 0..1");
        // FireEvents moves a single index forward and stops at the first event still to come, so
        // it needs this order. The stable sort keeps events of equal time in the order they were
        // declared.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
    }
    // An empty defaultState falls back to index 0 below, which needs at least one state.
    if (c.states.empty()) Fail(c, "no state");
    HashNames(c, c.states, "state");
    for (size_t i = 0; i < c.states.size(); ++i) {
        auto& s = c.states[i];
        if (!std::isfinite(s.speed)) Fail(c, "state \"" + s.name + "\" has a bad speed");
        // -1 stands for both no name and a failed lookup, so the check that follows also tests
        // whether a name was given. The other optional references work the same way.
        s.clipIndex = s.clip.empty() ? -1 : IndexOfClip(c, s.clip);
        if (!s.clip.empty() && s.clipIndex < 0) Fail(c, "state \"" + s.name + "\": unknown clip \"" + s.clip + "\"");
        s.speedParameterIndex = s.speedParameter.empty() ? -1 : IndexOfParameter(c, s.speedParameter);
        if (!s.speedParameter.empty() &&
            (s.speedParameterIndex < 0 ||
             c.parameters[static_cast<size_t>(s.speedParameterIndex)].type != AnimatorControllerParameterType::Float))
            Fail(c, "state \"" + s.name + "\": speed parameter \"" + s.speedParameter + "\" is not a float parameter");
        // Searches the whole list by name, so next may point to a later state or to the state
        // itself.
        s.nextIndex = s.next.empty() ? -1 : IndexOfState(c, s.next);
        if (!s.next.empty() && s.nextIndex < 0) Fail(c, "state \"" + s.name + "\": unknown next state \"" + s.next + "\"");
    }
    c.defaultStateIndex = c.defaultState.empty() ? 0 : IndexOfState(c, c.defaultState);
    if (c.defaultStateIndex < 0) Fail(c, "unknown default state \"" + c.defaultState + "\"");
    for (auto& t : c.transitions) {
        t.fromIndex = t.from.empty() ? -1 : IndexOfState(c, t.from);
        // Without this check a misspelt name would keep -1 and act as a transition from any state.
        if (!t.from.empty() && t.fromIndex < 0) Fail(c, "transition from unknown state \"" + t.from + "\"");
        t.toIndex = IndexOfState(c, t.to);
        if (t.toIndex < 0) Fail(c, "transition to unknown state \"" + t.to + "\"");
        for (auto& k : t.conditions) {
            k.parameterIndex = IndexOfParameter(c, k.parameter);
            CheckCondition(c, t, k);
        }
    }
    // Frozen as const because the stored indices hold only while the lists keep their order.
    return std::make_shared<const AnimatorController>(std::move(c));
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// An index out of range, such as the -1 of an animator without a state, gives null, as does a
// state without a clip. The pointer leads into this controller and is valid only as long as it
// lives.
const AnimationClip* AnimatorController::ClipOf(int stateIndex) const {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) return nullptr;
    int clip = states[static_cast<size_t>(stateIndex)].clipIndex;
    return clip < 0 ? nullptr : &clips[static_cast<size_t>(clip)];
}

}  // namespace engine
