/*
 * Loads three sets of game-over texts from an asset, checking each set as it is read, and writes
 * them back as JSON under the same member names.
 */
#include "state/GameOverTextConfig.h"
#include "state/StoredJson.h"

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, GameOverText& target) {
    node.Require("isWin", target.isWin);
    node.Require("content", target.content);
    node.Require("condition", target.condition);
    // Written as >= so that a NaN fails as well.
    node["condition"].Check(target.condition >= 0.0f, "must not be negative");
}

void ReadValue(const engine::AssetNode& node, GameOverTextConfig& target) {
    auto set = [&](const char* key, std::vector<GameOverText>& texts) {
        node.Require(key, texts);
        bool winAtZero = false, loseAtZero = false;
        for (const auto& t : texts) {
            if (t.condition == 0.0f) (t.isWin ? winAtZero : loseAtZero) = true;
        }
        // Without an edge at 0 on both sides, a low percentage would fall in no band: with a win
        // text at 0 and the lowest loss text at 20, a loss at 10 percent has none. An empty set
        // fails too.
        node[key].Check(winAtZero && loseAtZero, "needs a win text and a loss text with condition 0");
    };
    set("textNormal", target.textNormal);
    set("textPolite", target.textPolite);
    set("textTrash", target.textTrash);
}

nlohmann::ordered_json GameOverText::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["isWin"] = isWin;
    j["content"] = content;
    j["condition"] = Quenzo::StoredJson::Float(condition);
    return j;
}

nlohmann::ordered_json GameOverTextConfig::ToJson() const {
    auto set = [](const std::vector<GameOverText>& texts) {
        // Starting from array() makes an empty set come out as [] instead of null.
        nlohmann::ordered_json l = nlohmann::ordered_json::array();
        for (const auto& t : texts) l.push_back(t.ToJson());
        return l;
    };
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["textNormal"] = set(textNormal);
    j["textPolite"] = set(textPolite);
    j["textTrash"] = set(textTrash);
    return j;
}
