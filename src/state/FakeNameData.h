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

    // "Player" for every country (opponent names come from the bot-name text).
    std::string GetRandomName() const { return "Player"; }
    // Appends the parts of textNames split on "\r\n" to listNames.
    void SetupListName();

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

class FakeNameData {
public:
    std::vector<std::shared_ptr<NamesInCountry>> listCountry;  // at least one; each code once
    FakeNameInfo fakeNameInfoTemp;
    // Country code to flag, built on first use by the screens.
    std::optional<Quenzo::OrderedDictionary<std::string, std::string>> m_DictCountry;

    // A uniformly drawn country (engine's global generator): its code, flag and name; logs
    // "GetRandomName" and the country and keeps a copy in fakeNameInfoTemp. Without countries the
    // info is empty apart from the name "Player".
    FakeNameInfo GetRandomName();
    // The flag of a country code ("US" for no code); nothing for a code without an entry.
    std::optional<std::string> GetCountryFlag(const std::optional<std::string>& codeCountry);
    void SetupAll() {}

    // Asset form, members in declaration order (listCountry inline; the run-time members are not written).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, NamesInCountry& target);
// Asset form: {"listCountry": [countries]}; needs at least one country, each code once.
void ReadValue(const engine::AssetNode& node, FakeNameData& target);
