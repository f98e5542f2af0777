/*
 * Holds the country list for made-up opponents: loads it, draws a random country, looks up flags
 * by country code and writes the list as JSON. Loading refuses null countries and repeated codes,
 * yet the lookups still check for both because listCountry is public. The flag dictionary is
 * filled from listCountry at the first flag request, so the countries must be in place before
 * that.
 */
#include "state/FakeNameData.h"

#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

// Text "A\r\nB" gives "A" and "B". Text without a separator gives one entry, and a separator at
// the end adds a last empty one. A second call appends the same names again.
void NamesInCountry::SetupListName() {
    std::size_t start = 0;
    while (true) {
        const std::size_t at = textNames.find("\r\n", start);
        listNames.push_back(textNames.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        // Steps over both characters of the separator.
        start = at + 2;
    }
}

FakeNameInfo FakeNameData::GetRandomName() {
    FakeNameInfo info;
    info.name = "Player";
    // This early return leaves fakeNameInfoTemp as it was.
    if (listCountry.empty()) return info;
    const int index = engine::Random::Range(0, static_cast<int>(listCountry.size()));
    const auto& country = listCountry[static_cast<std::size_t>(index)];
    engine::Log::Info("GetRandomName");
    // A null entry keeps the name "Player" with no code or flag, and that result is still stored
    // below.
    if (country) {
        engine::Log::Info(country->ToJson().dump());
        info.codeCountry = country->codeCountry;
        info.flagContry = country->flagCountry;
        info.name = country->GetRandomName();
    }
    fakeNameInfoTemp = info;
    return info;
}

std::optional<std::string> FakeNameData::GetCountryFlag(const std::optional<std::string>& codeCountry) {
    if (!m_DictCountry) {
        m_DictCountry.emplace();
        for (const auto& c : listCountry)
            if (c && !m_DictCountry->ContainsKey(c->codeCountry)) m_DictCountry->Add(c->codeCountry, c->flagCountry);
    }
    // Only a missing code becomes "US"; an unknown code is looked up as it is and gives nothing.
    const std::string code = codeCountry.value_or("US");
    if (const std::string* flag = m_DictCountry->Find(code)) return *flag;
    return std::nullopt;
}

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
        // The second part of insert's result is false when the code is already in the set.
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
    // Null entries are written as null, so the other countries keep their positions.
    for (const auto& c : listCountry) list.push_back(c ? c->ToJson() : nlohmann::ordered_json(nullptr));
    j["listCountry"] = std::move(list);
    return j;
}
