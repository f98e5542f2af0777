/*
 * Reads one reward from an asset node, checks it by its type and writes it back with types and
 * classes as names. Members are filled first and checked afterwards, because the rules for
 * multiply, unit and count depend on type.
 */
#include "state/RewardConfigExtend.h"
#include "state/StoredJson.h"

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, RewardConfigExtend& target) {
    node.Require("type", target.type);
    node.Read("unit", target.unit);
    node.Require("multiply", target.multiply);
    node.Read("ratio", target.ratio);
    node.Read("minValue", target.minValue);
    node.Require("count", target.count);
    // These keys may be absent, so a failed check is then reported at the reward's own node
    // instead of at a missing child.
    auto at = [&](const char* key) { return node.Find(key).value_or(node); };
    at("ratio").Check(target.ratio >= 0.0f, "a draw weight must not be negative");
    at("minValue").Check(target.minValue >= 0, "must not be negative");
    node["count"].Check(target.count >= 0, "must not be negative");
    // For a card, multiply is a tier number, and 20.5 passes because it is still below 21. Other
    // types skip the unit check and may have a count of 0.
    if (target.type == Quenzo::ResourceType::Card) {
        node["multiply"].Check(target.multiply >= 1.0f && target.multiply < 21.0f,
                               "a card's tier number must be within 1 to 20");
        at("unit").Check(target.unit != CharacterClass::None && !CharacterClasses::IsBoss(target.unit),
                         CharacterClasses::Name(target.unit) + " cannot be a card");
        node["count"].Check(target.count >= 1, "a card reward grants at least one unit");
    } else {
        node["multiply"].Check(target.multiply >= 0.0f, "must not be negative");
    }
}

nlohmann::ordered_json RewardConfigExtend::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["type"] = Quenzo::ResourceTypes::Name(type);
    j["unit"] = CharacterClasses::Name(unit);
    j["multiply"] = Quenzo::StoredJson::Float(multiply);
    j["ratio"] = Quenzo::StoredJson::Float(ratio);
    j["minValue"] = minValue;
    j["count"] = count;
    return j;
}
