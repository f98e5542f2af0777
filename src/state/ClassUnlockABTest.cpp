/*
 * Reads and writes a variant table of unlock levels per unit class. Each row is checked on its own
 * as it is read, and the table reader then looks for repeated classes across rows. A table need
 * not name every class, and an empty list passes.
 */
#include "state/ClassUnlockABTest.h"

#include "engine/Resources.h"

nlohmann::ordered_json ClassUnlockABTest::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json rows = Json::array();
    for (const auto& c : classUnlocks) {
        Json row = Json::object();
        row["characterClass"] = CharacterClasses::Name(c.characterClass);
        row["unlockLevel"] = c.unlockLevel;
        row["unlockLevelEnemy"] = c.unlockLevelEnemy;
        rows.push_back(std::move(row));
    }
    Json j = Json::object();
    j["classUnlocks"] = std::move(rows);
    return j;
}

void ReadValue(const engine::AssetNode& node, ClassUnlock& target) {
    node.Require("characterClass", target.characterClass);
    const int v = static_cast<int>(target.characterClass);
    // The class reader also accepts None (100), All (200) and the bosses (1000 and up); this range
    // leaves only the classes from PunchMan (0) to Archer (8). It relies on those values staying
    // contiguous.
    node["characterClass"].Check(v >= 0 && v <= static_cast<int>(CharacterClass::Archer),
                                 CharacterClasses::Name(target.characterClass) + " is not a unit class");
    node.Require("unlockLevel", target.unlockLevel);
    node["unlockLevel"].Check(target.unlockLevel >= 0, "must not be negative");
    node.Require("unlockLevelEnemy", target.unlockLevelEnemy);
    node["unlockLevelEnemy"].Check(target.unlockLevelEnemy >= 0, "must not be negative");
}

void ReadValue(const engine::AssetNode& node, ClassUnlockABTest& target) {
    node.Require("classUnlocks", target.classUnlocks);
    const auto rows = node["classUnlocks"];
    // Compares each row with the ones before it, so the error falls on the later of two equal
    // rows. Distinct valid rows number nine at most, which keeps the pairwise search short.
    for (std::size_t i = 0; i < target.classUnlocks.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (target.classUnlocks[k].characterClass == target.classUnlocks[i].characterClass)
                rows.At(i)["characterClass"].Fail(CharacterClasses::Name(target.classUnlocks[i].characterClass) +
                                                  " is listed twice");
}
