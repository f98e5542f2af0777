#include "state/FakeNameData.h"

#include <set>

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, NamesInCountry& target) {
    node.Require("codeCountry", target.codeCountry);
    node["codeCountry"].Check(!target.codeCountry.empty(), "a country needs a code");
    node.Require("flagCountry", target.flagCountry);
    node.Read("textNames", target.textNames);
    node.Read("listNames", target.listNames);
}

void ReadValue(const engine::AssetNode& node, FakeNameData& target) {
    const engine::AssetNode list = node["listCountry"];
    list.Check(list.Size() > 0, "needs at least one country");
    target.listCountry.clear();
    std::set<std::string> codes;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        auto country = list.At(i).Ref<NamesInCountry>();
        if (!country) list.At(i).Fail("a country must not be null");
        if (!codes.insert(country->codeCountry).second)
            list.At(i).Fail("the country code " + country->codeCountry + " is listed twice");
        target.listCountry.push_back(std::move(country));
    }
}

nlohmann::ordered_json NamesInCountry::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["codeCountry"] = codeCountry;
    j["flagCountry"] = flagCountry;
    j["textNames"] = textNames;
    j["listNames"] = listNames;
    return j;
}

nlohmann::ordered_json FakeNameData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : listCountry) list.push_back(c ? c->ToJson() : nlohmann::ordered_json(nullptr));
    j["listCountry"] = std::move(list);
    return j;
}
