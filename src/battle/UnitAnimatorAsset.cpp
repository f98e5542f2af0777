/*
 * Turns one asset node into a checked animator controller. ReadValue fills a plain
 * AnimatorController from the node, handing each array to ReadList, which runs one small reader
 * per element; those readers validate their own fields with Check and Fail, so an error is
 * reported on the node it concerns. Only once everything is read does AnimatorController::Make
 * take the data and check it as a whole.
 */
#include "battle/UnitAnimatorAsset.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Resources.h"

using engine::AssetNode;

namespace {

engine::AnimatorControllerParameterType ParameterType(const AssetNode& node) {
    using T = engine::AnimatorControllerParameterType;
    // The spelling must match exactly, case included. The function has no return after Fail, so it
    // relies on Fail not returning; the same holds for ConditionMode below.
    const std::string s = node.AsString();
    if (s == "Float") return T::Float;
    if (s == "Int") return T::Int;
    if (s == "Bool") return T::Bool;
    if (s == "Trigger") return T::Trigger;
    node.Fail("expected Float, Int, Bool or Trigger, got \"" + s + "\"");
}

engine::AnimatorConditionMode ConditionMode(const AssetNode& node) {
    using M = engine::AnimatorConditionMode;
    const std::pair<const char*, M> modes[] = {{"If", M::If},     {"IfNot", M::IfNot},   {"Greater", M::Greater},
                                               {"Less", M::Less}, {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
    const std::string s = node.AsString();
    for (const auto& [name, mode] : modes)
        if (s == name) return mode;
    node.Fail("expected If, IfNot, Greater, Less, Equals or NotEqual, got \"" + s + "\"");
}

// The array member `key`, each element through `read`; an absent member is an error only when `required`.
template <class T, class F>
void ReadList(const AssetNode& node, const char* key, std::vector<T>& out, F&& read, bool required = true) {
    // An optional list that is absent leaves `out` as it was, but one that is present must still
    // be an array. Elements are appended in array order, which is what keeps the first clip first.
    if (!required && !node.Has(key)) return;
    const AssetNode list = node[key];
    list.Check(list.IsArray(), "expected an array");
    for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(read(list.At(i)));
}

engine::AnimationClipEvent ReadEvent(const AssetNode& e) {
    engine::AnimationClipEvent ev;
    e.Require("time", ev.time);
    // Both comparisons are false for NaN, so that is rejected too. In a clip 2 s long, an event at
    // 0.25 lies 0.5 s in.
    e["time"].Check(ev.time >= 0.0f && ev.time <= 1.0f, "is a fraction of the clip: 0 to 1");
    e.Require("function", ev.functionName);
    e.Read("int", ev.intParameter);
    e.Read("string", ev.stringParameter);
    return ev;
}

engine::AnimatorCondition ReadCondition(const AssetNode& c) {
    engine::AnimatorCondition condition;
    c.Require("parameter", condition.parameter);
    condition.mode = ConditionMode(c["mode"]);
    c.Read("threshold", condition.threshold);
    return condition;
}

engine::AnimatorControllerParameter ReadParameter(const AssetNode& node) {
    engine::AnimatorControllerParameter p;
    node.Require("name", p.name);
    // The type has to be known before the default is read, because it selects the field that
    // receives the value: type "Int" with default 2 sets defaultInt and leaves the float and bool
    // defaults alone.
    p.type = ParameterType(node["type"]);
    if (auto d = node.Find("default")) {
        using T = engine::AnimatorControllerParameterType;
        if (p.type == T::Float) d->ReadTo(p.defaultFloat);
        if (p.type == T::Int) d->ReadTo(p.defaultInt);
        if (p.type == T::Bool) d->ReadTo(p.defaultBool);
        if (p.type == T::Trigger) d->Fail("a trigger has no default");
    }
    return p;
}

engine::AnimationClip ReadClip(const AssetNode& node) {
    engine::AnimationClip clip;
    node.Require("name", clip.name);
    node.Read("length", clip.length);
    // A zero or negative length is refused here because attack speed is worked out from a clip's
    // length.
    node["length"].Check(clip.length > 0.0f, "must be greater than 0");
    node.Read("loop", clip.loop);
    ReadList(node, "events", clip.events, ReadEvent, false);
    return clip;
}

engine::AnimatorState ReadState(const AssetNode& node) {
    engine::AnimatorState s;
    node.Require("name", s.name);
    node.Read("clip", s.clip);
    node.Read("speed", s.speed);
    node.Read("speedParameter", s.speedParameter);
    node.Read("runsToEnd", s.runsToEnd);
    node.Read("next", s.next);
    return s;
}

engine::AnimatorTransition ReadTransition(const AssetNode& node) {
    engine::AnimatorTransition t;
    node.Read("from", t.from);
    node.Require("to", t.to);
    ReadList(node, "conditions", t.conditions, ReadCondition, false);
    node.Read("interrupts", t.interrupts);
    node.Read("canTransitionToSelf", t.canTransitionToSelf);
    return t;
}

}  // namespace

void ReadValue(const AssetNode& node, UnitAnimatorAsset& target) {
    engine::AnimatorController data;
    node.Require("name", data.name);
    ReadList(node, "parameters", data.parameters, ReadParameter);
    ReadList(node, "clips", data.clips, ReadClip);
    // An empty array passes ReadList, so this is the check that guarantees a first clip exists.
    node["clips"].Check(!data.clips.empty(), "needs the attack clip first");
    ReadList(node, "states", data.states, ReadState);
    node.Read("defaultState", data.defaultState);
    ReadList(node, "transitions", data.transitions, ReadTransition);
    try {
        // The data is moved and must not be used after this call. If Make throws, the assignment
        // does not happen and the target keeps the controller it had.
        target.controller = engine::AnimatorController::Make(std::move(data));
    } catch (const std::invalid_argument& e) {
        // Turns the controller's own complaint into an asset error tied to this node.
        node.Fail(e.what());
    }
}
