#pragma once
// A class set asset: an alternative list of unit classes (A/B variants, neutral-unit sets).
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/ClassTierData.h"

namespace engine {
class AssetNode;
}

class SetClassData {
public:
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> classTierData;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"classTierData": [class assets by name, or inline]}; a class listed twice is an error.
void ReadValue(const engine::AssetNode& node, SetClassData& target);
