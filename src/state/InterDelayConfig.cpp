/*
 * Reads and writes the five interstitial thresholds under fixed member names. Loading goes through
 * one table of names and field pointers, so a new threshold needs a row there as well as a line in
 * ToJson.
 */
#include "state/InterDelayConfig.h"

#include <utility>

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, InterDelayConfig& target) {
    for (auto [key, field] : {std::pair{"inter30CountRequire", &target.inter30CountRequire},
                              std::pair{"inter45CountRequire", &target.inter45CountRequire},
                              std::pair{"inter60CountRequire", &target.inter60CountRequire},
                              std::pair{"inter90CountRequire", &target.inter90CountRequire},
                              std::pair{"inter120CountRequire", &target.inter120CountRequire}}) {
        node.Require(key, *field);
        // The check runs on the value just stored; 0 passes, since it switches a step off.
        node[key].Check(*field >= 0, "must not be negative");
    }
}

nlohmann::ordered_json InterDelayConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["inter30CountRequire"] = inter30CountRequire;
    j["inter45CountRequire"] = inter45CountRequire;
    j["inter60CountRequire"] = inter60CountRequire;
    j["inter90CountRequire"] = inter90CountRequire;
    j["inter120CountRequire"] = inter120CountRequire;
    return j;
}
