#include "state/GroupUnit.h"

#include "engine/Resources.h"
#include "state/StoredJson.h"

namespace Quenzo {

nlohmann::ordered_json GroupUnit::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unitClass"] = static_cast<int>(unitClass);
    j["unitTier"] = static_cast<int>(unitTier);
    j["position"] = position;
    return j;
}

GroupUnit GroupUnit::FromStored(const engine::AssetNode& node) {
    GroupUnit g;
    StoredJson::ReadEnumInt(node, "unitClass", g.unitClass);
    StoredJson::ReadEnumInt(node, "unitTier", g.unitTier);
    node.Read("position", g.position);
    return g;
}

void ReadValue(const engine::AssetNode& node, GroupUnit& target) {
    node.Require("unitClass", target.unitClass);
    node.Require("unitTier", target.unitTier);
    node.Require("position", target.position);
    node["unitClass"].Check(target.unitClass != CharacterClass::All, "a slot cannot hold the class All");
}

}  // namespace Quenzo
