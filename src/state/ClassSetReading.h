#pragma once
// Reading and writing of a list of class assets, shared by the class set records.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/ClassTierData.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

// Reads `list` (an array of class asset names or inline class objects) into `target`; null entries
// and a class listed twice are errors naming the entry.
void ReadClassList(const engine::AssetNode& list, std::vector<std::shared_ptr<ClassTierData>>& target);
// The list with each class written inline.
nlohmann::ordered_json ClassListJson(const std::vector<std::shared_ptr<ClassTierData>>& list);

}  // namespace Quenzo
