/*
 * Turns a boss's level bands into one growth factor, and moves those bands between their asset
 * form and memory. Reading enforces what GetMultiply then takes for granted: strictly increasing
 * minLv. GetMultiply walks the bands from the lowest and stops at the first one above the level,
 * so a table filled in by hand must keep the same order.
 */
#include "state/BossDataMultiply.h"
#include "state/StoredJson.h"

#include <cmath>
#include <string>

#include "engine/Resources.h"

float BossDataMultiply::GetMultiply(int level) const {
    float product = 1.0f;
    // With bands (1, 1.1) and (5, 1.2), level 7 gives 1.1 to the power 4 times 1.2 to the power 3.
    // Level 5 gives 1.1 to the power 5 times 1.2, as level 5 counts for both bands.
    for (std::size_t j = 0; j < data.size(); ++j) {
        const MultiplyData& band = data[j];
        if (band.minLv == level) {
            product *= band.multiply;
            continue;
        }
        if (band.minLv > level) break;
        // 64-bit differences: levels near the int limits must not overflow.
        int64_t power;
        // The last band has no successor to end it, so it runs through the level itself; testing
        // this first also keeps data[j + 1] in range.
        if (j + 1 == data.size()) {
            power = static_cast<int64_t>(level) - band.minLv + 1;
        } else {
            const int next = data[j + 1].minLv;
            power = next < level ? static_cast<int64_t>(next) - band.minLv : static_cast<int64_t>(level) + 1 - band.minLv;
        }
        // The power is computed in double and rounded to float once per band, before it joins the
        // product.
        product *= static_cast<float>(std::pow(static_cast<double>(band.multiply), static_cast<double>(power)));
    }
    return product;
}

void ReadValue(const engine::AssetNode& node, MultiplyData& target) {
    node.Require("minLv", target.minLv);
    node.Require("multiply", target.multiply);
    node["multiply"].Check(target.multiply > 0.0f, "a growth factor must be above 0");
}

void ReadValue(const engine::AssetNode& node, BossDataMultiply& target) {
    node.Require("bossClass", target.bossClass);
    node["bossClass"].Check(CharacterClasses::IsBoss(target.bossClass),
                            CharacterClasses::Name(target.bossClass) + " is not a boss class");
    node.Require("data", target.data);
    const engine::AssetNode bands = node["data"];
    bands.Check(!target.data.empty(), "a boss needs at least one band");
    // Equal levels are refused as well as falling ones; the error points at the later band of the
    // pair.
    for (std::size_t i = 1; i < target.data.size(); ++i) {
        if (target.data[i].minLv <= target.data[i - 1].minLv)
            bands.At(i)["minLv"].Fail("bands must be in increasing minLv order");
    }
}

nlohmann::ordered_json MultiplyData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["minLv"] = minLv;
    j["multiply"] = Quenzo::StoredJson::Float(multiply);
    return j;
}

nlohmann::ordered_json BossDataMultiply::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["bossClass"] = CharacterClasses::Name(bossClass);
    nlohmann::ordered_json bands = nlohmann::ordered_json::array();
    for (const auto& band : data) bands.push_back(band.ToJson());
    j["data"] = std::move(bands);
    return j;
}
