/*
 * Fills a class list from an asset node and writes it back as JSON in list order. ReadValue hands
 * the "classTierData" member to ReadClassList, which refills the caller's vector in place; ToJson
 * goes through ClassListJson, which asks each record for its own JSON.
 */
#include "state/SetClassData.h"

#include <set>

#include "engine/Resources.h"
#include "state/ClassSetReading.h"

namespace Quenzo {

void ReadClassList(const engine::AssetNode& list, std::vector<std::shared_ptr<ClassTierData>>& target) {
    // The old content goes before the first entry is read, so a failure part way leaves only the
    // entries accepted so far.
    target.clear();
    std::set<int> seen;
    const std::size_t n = list.Size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::AssetNode entry = list.At(i);
        auto data = entry.Ref<ClassTierData>();
        // The lines below dereference the pointer and rely on Fail not returning.
        if (!data) entry.Fail("a class entry must not be null");
        if (!seen.insert(static_cast<int>(data->unitClass)).second)
            entry.Fail("the class " + CharacterClasses::Name(data->unitClass) + " is listed twice");
        target.push_back(std::move(data));
    }
}

}  // namespace Quenzo

void ReadValue(const engine::AssetNode& node, SetClassData& target) {
    Quenzo::ReadClassList(node["classTierData"], target.classTierData);
}

namespace Quenzo {

nlohmann::ordered_json ClassListJson(const std::vector<std::shared_ptr<ClassTierData>>& list) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    // A null pointer is written as null to keep the later positions, though ReadClassList rejects
    // such an entry.
    for (const auto& c : list) j.push_back(c ? c->ToJson() : nlohmann::ordered_json(nullptr));
    return j;
}

}  // namespace Quenzo

nlohmann::ordered_json SetClassData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["classTierData"] = Quenzo::ClassListJson(classTierData);
    return j;
}
