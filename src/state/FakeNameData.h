#pragma once
// Countries and names of the fake PvP opponents. Flags are sprite names resolved by the screens.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/OrderedDictionary.h"

namespace engine {
class AssetNode;
}

struct FakeNameInfo {
    std::string codeCountry;
    std::string flagContry;  // flag sprite name
    std::string name;
};

class NamesInCountry {
public:
    std::string codeCountry;
    std::string flagCountry;             // flag sprite name
    std::string textNames;               // names separated by "\r\n"
    std::vector<std::string> listNames;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

class FakeNameData {
public:
    std::vector<std::shared_ptr<NamesInCountry>> listCountry;  // at least one; each code once
    FakeNameInfo fakeNameInfoTemp;
    // Country code to flag, built on first use by the screens.
    std::optional<Quenzo::OrderedDictionary<std::string, std::string>> m_DictCountry;

    // Asset form, members in declaration order (listCountry inline; the run-time members are not written).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, NamesInCountry& target);
// Asset form: {"listCountry": [countries]}; needs at least one country, each code once.
void ReadValue(const engine::AssetNode& node, FakeNameData& target);
