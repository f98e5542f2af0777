/*
 * Moves the class list between asset and memory through the shared class-list helpers; ReadValue
 * and ToJson must keep using the same key.
 */
#include "state/UnlockableClassConfig.h"

#include "engine/Resources.h"
#include "state/ClassSetReading.h"

void ReadValue(const engine::AssetNode& node, UnlockableClassConfig& target) {
    Quenzo::ReadClassList(node["unlockableClassList"], target.unlockableClassList);
}

nlohmann::ordered_json UnlockableClassConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["unlockableClassList"] = Quenzo::ClassListJson(unlockableClassList);
    return j;
}
