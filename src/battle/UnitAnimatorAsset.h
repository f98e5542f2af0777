#pragma once
// An animator controller as a configuration asset: parameters with defaults, clips with their
// events, states and transitions (engine/AnimatorController.h has their meaning). The controller
// is checked and frozen when the asset loads; every unit template of the set shares it.
//
// Asset form:
//   {"name", "parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger", "default"}],
//    "clips": [{"name", "length", "loop", "events": [{"time", "function", "int", "string"}]}],
//    "states": [{"name", "clip", "speed", "speedParameter", "runsToEnd", "next"}],
//    "defaultState",
//    "transitions": [{"from", "to", "conditions": [{"parameter", "mode", "threshold"}],
//                     "interrupts", "canTransitionToSelf"}]}
// with mode "If", "IfNot", "Greater", "Less", "Equals" or "NotEqual". Members other than the names
// may be left out (their defaults). The first clip is the attack clip: a unit's attack speed is set
// from its length.
#include <memory>

#include "engine/AnimatorController.h"

namespace engine {
class AssetNode;
}

class UnitAnimatorAsset {
public:
    std::shared_ptr<const engine::AnimatorController> controller;
};

void ReadValue(const engine::AssetNode& node, UnitAnimatorAsset& target);
