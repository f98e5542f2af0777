/*
 * Reads a UnitTemplateSet from its asset node and checks it on the way, so that a set holds only
 * entries UnitTemplateBuilder can make. ReadValue takes the animator first, because ReadTemplate
 * passes its controller on to ReadStances, which compares the stances with the controller's
 * transitions. Complaints are raised on the node of the offending key or list element, so they
 * point at the exact entry.
 */
#include "battle/UnitTemplateSet.h"

#include <algorithm>
#include <set>

#include "battle/BaseCharacter.h"
#include "battle/UnitTemplateBuilder.h"
#include "engine/Animator.h"
#include "engine/Resources.h"

namespace {

constexpr const char* kItemNames[] = {BaseCharacter::kHelmetViking, BaseCharacter::kHelmetVikingGold,
                                      BaseCharacter::kCrown, BaseCharacter::kCrownGold, BaseCharacter::kChair};

// An attack stance s must be reachable: some transition of the animator tests "stance" Equals s.
bool StanceReachable(const engine::AnimatorController& c, int stance) {
    // Any transition counts, whatever its source, target or other conditions. The stance is cast
    // because thresholds are floats: stance 2 matches an Equals condition with threshold 2.0.
    for (const auto& t : c.transitions)
        for (const auto& cond : t.conditions)
            if (cond.parameter == "stance" && cond.mode == engine::AnimatorConditionMode::Equals &&
                cond.threshold == static_cast<float>(stance))
                return true;
    return false;
}

void ReadStances(const engine::AssetNode& node, const char* key, const engine::AnimatorController* c,
                 std::vector<int>& out) {
    node.Require(key, out);
    const engine::AssetNode list = node[key];
    list.Check(!out.empty(), "needs at least one stance");
    // Without a controller there is nothing to compare with, so only the non-empty rule applies.
    if (!c) return;
    for (std::size_t i = 0; i < out.size(); ++i)
        list.At(i).Check(StanceReachable(*c, out[i]), "no attack state of the animator has this stance");
}

void ReadTemplate(const engine::AssetNode& node, const engine::AnimatorController* controller, UnitTemplateData& t) {
    node.Require("name", t.name);
    node["name"].Check(!t.name.empty(), "must not be empty");
    node.Require("unitClass", t.unitClass);
    node["unitClass"].Check(UnitTemplateBuilder::HasCharacter(t.unitClass), "has no unit component yet");
    node.Read("isBossUnit", t.isBossUnit);
    node.Read("scale", t.scale);
    // Checked only when the key is given; otherwise the struct's default scale stays.
    if (node.Has("scale")) node["scale"].Check(t.scale > 0.0f, "must be greater than 0");
    ReadStances(node, "stances", controller, t.stances);
    ReadStances(node, "aoeStances", controller, t.aoeStances);
    node.Read("items", t.items);
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        const bool known = std::any_of(std::begin(kItemNames), std::end(kItemNames),
                                       [&](const char* n) { return t.items[i] == n; });
        node["items"].At(i).Check(known, "is not a rank item (HelmetViking, HelmetVikingGold, Crown, CrownGold, Chair)");
    }
}

}  // namespace

const UnitTemplateData* UnitTemplateSet::Find(const std::string& name) const {
    // The pointer points into the templates vector, so changing that vector can leave it dangling.
    for (const auto& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

void ReadValue(const engine::AssetNode& node, UnitTemplateSet& target) {
    // Filling a fresh set means keys left out get the defaults, not the old values of target.
    UnitTemplateSet next;
    node.Require("animator", next.animator);
    // Has to come before the loop below, which dereferences next.animator.
    node["animator"].Check(next.animator && next.animator->controller, "names no animator");
    node.Read("capsuleRadius", next.capsuleRadius);
    if (node.Has("capsuleRadius")) node["capsuleRadius"].Check(next.capsuleRadius > 0.0f, "must be greater than 0");
    const engine::AssetNode list = node["templates"];
    list.Check(list.IsArray() && list.Size() > 0, "needs at least one template");
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        UnitTemplateData t;
        ReadTemplate(list.At(i), next.animator->controller.get(), t);
        // insert reports false in second when the name is already in the set. It copies the name,
        // so moving t afterwards does not disturb the check.
        list.At(i)["name"].Check(names.insert(t.name).second, "is given twice");
        next.templates.push_back(std::move(t));
    }
    target = std::move(next);
}
