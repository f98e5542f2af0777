/*
 * Reads the five zone edges, checking each one as it arrives, and writes them back as JSON. Edges
 * are stored before they are checked, so a failed read can leave the target partly changed.
 */
#include "state/StrengthBarConfig.h"
#include "state/StoredJson.h"

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, StrengthBarConfig& target) {
    // The two arrays run in parallel, from the lowest edge to the highest; the order check below
    // depends on that.
    const char* keys[] = {"oopsValue", "goodValue", "greatValue", "awesomeValue", "perfectValue"};
    float* fields[] = {&target.oopsValue, &target.goodValue, &target.greatValue, &target.awesomeValue,
                       &target.perfectValue};
    for (int i = 0; i < 5; ++i) {
        node.Read(keys[i], *fields[i]);
        // An absent edge has no node of its own, so its error is reported on the whole object.
        const engine::AssetNode at = node.Find(keys[i]).value_or(node);
        at.Check(*fields[i] >= 0.0f && *fields[i] <= 1.0f, "a zone edge must be within 0 to 1");
        // Kept values take part too: on a default target, a goodValue of 0.95 alone fails against
        // the greatValue of 0.9. Equal edges pass.
        if (i > 0) at.Check(*fields[i] >= *fields[i - 1], "zone edges must not decrease");
    }
}

nlohmann::ordered_json StrengthBarConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["oopsValue"] = Quenzo::StoredJson::Float(oopsValue);
    j["goodValue"] = Quenzo::StoredJson::Float(goodValue);
    j["greatValue"] = Quenzo::StoredJson::Float(greatValue);
    j["awesomeValue"] = Quenzo::StoredJson::Float(awesomeValue);
    j["perfectValue"] = Quenzo::StoredJson::Float(perfectValue);
    return j;
}
