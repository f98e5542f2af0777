/*
 * Turns a JSON settings file into a ServicesConfig and back, and hands out the ad list ordered by
 * Ecpm. LoadFile parses the text and passes it to FromJson, which walks the members through the
 * Read helpers; these carry the source name and the path so far, so that Fail can say where a
 * value is wrong. A missing member keeps its field's default, while a wrong type throws, which
 * LoadFile turns into an error text. ToJson writes the same member names that FromJson reads, so a
 * new field belongs in both.
 */
#include "services/ServicesConfig.h"

#include "engine/JsonText.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Quenzo {
namespace {

using Json = nlohmann::ordered_json;

// Builds messages such as "services.json: ServicesConfig.EcpmAds[1] is not an object". It never
// returns, so the readers can go on after a check as if it had passed.
[[noreturn]] void Fail(std::string_view source, const std::string& path, const char* what) {
    throw std::invalid_argument(std::string(source) + ": " + path + " " + what);
}

// Null means that the member is absent; a member holding JSON null is still found, and its reader
// decides what that means. The pointer leads into the document and lasts only as long as that
// does. Names that are not asked for are ignored, so a misspelled member silently leaves the
// default.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// JSON null leaves the string as it was. The boolean and number overloads refuse null instead.
void Read(const Json& j, std::string_view src, const std::string& path, std::string& out) {
    if (j.is_null()) return;
    if (!j.is_string()) Fail(src, path, "is not a string");
    out = j.get<std::string>();
}

// No conversion takes place: 1 and "true" are both refused.
void Read(const Json& j, std::string_view src, const std::string& path, bool& out) {
    if (!j.is_boolean()) Fail(src, path, "is not true or false");
    out = j.get<bool>();
}

// A value held as floating point, such as 3.0, is refused even when it is whole.
void Read(const Json& j, std::string_view src, const std::string& path, int& out) {
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(src, path, "is out of range");
        out = static_cast<int>(v);
        return;
    }
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail(src, path, "is out of range");
        out = static_cast<int>(v);
        return;
    }
    Fail(src, path, "is not an integer");
}

// Integers are accepted too, so 5 is read as 5.0. The finite check matters for documents built in
// code, which can hold infinity or NaN although JSON text has no form for them.
void Read(const Json& j, std::string_view src, const std::string& path, double& out) {
    if (!j.is_number()) Fail(src, path, "is not a number");
    out = j.get<double>();
    if (!std::isfinite(out)) Fail(src, path, "is not a finite number");
}

// The type of the field picks the Read overload. A further overload for a built-in or standard
// type has to stand above this template, because it would not be found from here if declared
// later.
template <class T>
void ReadMember(const Json& object, const char* name, std::string_view src, const std::string& path, T& out) {
    if (const Json* m = Member(object, name)) Read(*m, src, path + "." + name, out);
}

// Null is refused as well, so readers that allow null test for it before calling this.
const Json& RequireObject(const Json& j, std::string_view src, const std::string& path) {
    if (!j.is_object()) Fail(src, path, "is not an object");
    return j;
}

// Replaces the list instead of adding to it. An absent or null member keeps what the list held,
// while an empty array clears it. Elements keep their order, and the index goes into the path, as
// in ServicesConfig.abTestConfigs[0].
template <class T, class F>
void ReadArray(const Json& object, const char* name, std::string_view src, const std::string& path,
               std::vector<T>& out, F readElement) {
    const Json* m = Member(object, name);
    if (!m || m->is_null()) return;
    const std::string p = path + "." + name;
    if (!m->is_array()) Fail(src, p, "is not an array");
    out.clear();
    for (size_t i = 0; i < m->size(); ++i) {
        // Each element starts from its defaults, so a member missing in one entry does not take
        // over the value of the entry before it.
        T element{};
        readElement((*m)[i], p + "[" + std::to_string(i) + "]", element);
        out.push_back(std::move(element));
    }
}

// Null keeps the defaults for the whole platform, just as a missing member does. ReadAds treats
// its own null the same way.
void ReadPlatform(const Json& j, std::string_view src, const std::string& path, Root::AdsPlatformConfig& out) {
    if (j.is_null()) return;
    RequireObject(j, src, path);
    ReadMember(j, "appID", src, path, out.appID);
    ReadMember(j, "interstitialID", src, path, out.interstitialID);
    ReadMember(j, "bannerID", src, path, out.bannerID);
    ReadMember(j, "rewardID", src, path, out.rewardID);
}

void ReadAds(const Json& j, std::string_view src, const std::string& path, Root::AdsConfig& out) {
    if (j.is_null()) return;
    RequireObject(j, src, path);
    if (const Json* m = Member(j, "android")) ReadPlatform(*m, src, path + ".android", out.android);
    if (const Json* m = Member(j, "ios")) ReadPlatform(*m, src, path + ".ios", out.ios);
}

// Unlike the ads readers, this one has no exception for null, so a null entry in the list of tests
// is an error. Inside ListEventsAB a null entry becomes an empty string and keeps its place, while
// in ListRandomRatio it fails.
void ReadABTest(const Json& j, std::string_view src, const std::string& path, ABTestConfig& out) {
    RequireObject(j, src, path);
    ReadMember(j, "KeyName", src, path, out.KeyName);
    ReadMember(j, "IsActive", src, path, out.IsActive);
    ReadMember(j, "IsOnlyNewInstall", src, path, out.IsOnlyNewInstall);
    ReadMember(j, "IsOverride", src, path, out.IsOverride);
    ReadArray(j, "ListEventsAB", src, path, out.ListEventsAB,
              [&](const Json& e, const std::string& p, std::string& v) { Read(e, src, p, v); });
    ReadArray(j, "ListRandomRatio", src, path, out.ListRandomRatio,
              [&](const Json& e, const std::string& p, int& v) { Read(e, src, p, v); });
    ReadMember(j, "DefaultValue", src, path, out.DefaultValue);
    ReadMember(j, "IsForceValue", src, path, out.IsForceValue);
    ReadMember(j, "ForceValue", src, path, out.ForceValue);
}

// Takes the enclosing object and a name, so absence and null are both settled here and the caller
// needs no lookup of its own.
void ReadPlatformIds(const Json& object, const char* name, std::string_view src, const std::string& root,
                     PlatformConfig& out) {
    const Json* m = Member(object, name);
    if (!m || m->is_null()) return;
    const std::string p = root + "." + name;
    RequireObject(*m, src, p);
    ReadMember(*m, "androidID", src, p, out.androidID);
    ReadMember(*m, "iosID", src, p, out.iosID);
}

// The JSON library makes an object of a braced list when every item is a pair that starts with a
// string. An item of another shape would turn the whole result into an array.
Json PlatformJson(const Root::AdsPlatformConfig& p) {
    return {{"appID", p.appID}, {"interstitialID", p.interstitialID}, {"bannerID", p.bannerID}, {"rewardID", p.rewardID}};
}

Json AdsJson(const Root::AdsConfig& a) { return {{"android", PlatformJson(a.android)}, {"ios", PlatformJson(a.ios)}}; }

}  // namespace

// Throws std::invalid_argument at the first bad value. The config is built in a local object, so
// the caller never receives a half-filled one. The document itself must be an object, but every
// member may be left out.
ServicesConfig ServicesConfig::FromJson(const nlohmann::ordered_json& j, std::string_view src) {
    const std::string root = "ServicesConfig";
    RequireObject(j, src, root);
    ServicesConfig c;
    ReadMember(j, "name", src, root, c.name);
    ReadMember(j, "bundleVersion", src, root, c.bundleVersion);
    ReadArray(j, "abTestConfigs", src, root, c.abTestConfigs,
              [&](const Json& e, const std::string& p, ABTestConfig& v) { ReadABTest(e, src, p, v); });
    ReadMember(j, "IsTestNoAnalytic", src, root, c.IsTestNoAnalytic);
    ReadMember(j, "IsNoAds", src, root, c.IsNoAds);
    ReadMember(j, "IsEditorAdsLoaded", src, root, c.IsEditorAdsLoaded);
    if (const Json* m = Member(j, "MediationAdsConfig")) ReadAds(*m, src, root + ".MediationAdsConfig", c.MediationAdsConfig);
    ReadArray(j, "EcpmAds", src, root, c.EcpmAds, [&](const Json& e, const std::string& p, Root::EcpmAdConfig& v) {
        // An entry must be an object, yet both of its members are optional: without Config it
        // keeps default ad IDs.
        RequireObject(e, src, p);
        if (const Json* m = Member(e, "Config")) ReadAds(*m, src, p + ".Config", v.Config);
        ReadMember(e, "Ecpm", src, p, v.Ecpm);
    });
    ReadPlatformIds(j, "attributionConfig", src, root, c.attributionConfig);
    ReadMember(j, "GDPR_KEY", src, root, c.GDPR_KEY);
    if (const Json* m = Member(j, "ExtraAdsConfig1")) ReadAds(*m, src, root + ".ExtraAdsConfig1", c.ExtraAdsConfig1);
    if (const Json* m = Member(j, "ExtraAdsConfig2")) ReadAds(*m, src, root + ".ExtraAdsConfig2", c.ExtraAdsConfig2);
    ReadPlatformIds(j, "extraPlatformConfig", src, root, c.extraPlatformConfig);
    ReadArray(j, "dailyMissionConfigs", src, root, c.dailyMissionConfigs,
              [&](const Json& e, const std::string& p, Root::DailyMissionConfig& v) {
                  RequireObject(e, src, p);
                  ReadMember(e, "KeyName", src, p, v.KeyName);
                  ReadMember(e, "ConditionValue", src, p, v.ConditionValue);
                  ReadMember(e, "IsCanSkip", src, p, v.IsCanSkip);
                  ReadMember(e, "RewardEarn", src, p, v.RewardEarn);
                  ReadMember(e, "SkipCost", src, p, v.SkipCost);
              });
    ReadMember(j, "VexaAppId", src, root, c.VexaAppId);
    ReadMember(j, "SecretKey", src, root, c.SecretKey);
    ReadMember(j, "IsLoginOldNick", src, root, c.IsLoginOldNick);
    ReadMember(j, "isTestRemoteConfig", src, root, c.isTestRemoteConfig);
    ReadArray(j, "remoteConfigs", src, root, c.remoteConfigs,
              [&](const Json& e, const std::string& p, RemoteConfigData& v) {
                  RequireObject(e, src, p);
                  ReadMember(e, "keyName", src, p, v.keyName);
                  ReadMember(e, "remoteKeyAndroid", src, p, v.remoteKeyAndroid);
                  ReadMember(e, "remoteKeyIOS", src, p, v.remoteKeyIOS);
                  ReadMember(e, "testValue", src, p, v.testValue);
              });
    return c;
}

// Writes every field, also those that hold defaults, so the result shows the full set of members.
// The ordered JSON type keeps them in the order written here.
nlohmann::ordered_json ServicesConfig::ToJson() const {
    // Starting from an explicit array makes an empty list come out as [] and not as null. FromJson
    // treats the two differently: [] empties the list, null leaves its default.
    Json tests = Json::array();
    for (const auto& t : abTestConfigs)
        tests.push_back({{"KeyName", t.KeyName},
                         {"IsActive", t.IsActive},
                         {"IsOnlyNewInstall", t.IsOnlyNewInstall},
                         {"IsOverride", t.IsOverride},
                         {"ListEventsAB", t.ListEventsAB},
                         {"ListRandomRatio", t.ListRandomRatio},
                         {"DefaultValue", t.DefaultValue},
                         {"IsForceValue", t.IsForceValue},
                         {"ForceValue", t.ForceValue}});
    Json ecpm = Json::array();
    // The entries are written in their present order, which is the sorted one once
    // GetEcpmAdsWaterfall has run.
    for (const auto& e : EcpmAds) ecpm.push_back({{"Config", AdsJson(e.Config)}, {"Ecpm", e.Ecpm}});
    Json missions = Json::array();
    for (const auto& m : dailyMissionConfigs)
        missions.push_back({{"KeyName", m.KeyName},
                            {"ConditionValue", m.ConditionValue},
                            {"IsCanSkip", m.IsCanSkip},
                            {"RewardEarn", m.RewardEarn},
                            {"SkipCost", m.SkipCost}});
    Json remote = Json::array();
    for (const auto& r : remoteConfigs)
        remote.push_back({{"keyName", r.keyName},
                          {"remoteKeyAndroid", r.remoteKeyAndroid},
                          {"remoteKeyIOS", r.remoteKeyIOS},
                          {"testValue", r.testValue}});
    return {{"name", name},
            {"bundleVersion", bundleVersion},
            {"abTestConfigs", tests},
            {"IsTestNoAnalytic", IsTestNoAnalytic},
            {"IsNoAds", IsNoAds},
            {"IsEditorAdsLoaded", IsEditorAdsLoaded},
            {"MediationAdsConfig", AdsJson(MediationAdsConfig)},
            {"EcpmAds", ecpm},
            {"attributionConfig", {{"androidID", attributionConfig.androidID}, {"iosID", attributionConfig.iosID}}},
            {"GDPR_KEY", GDPR_KEY},
            {"ExtraAdsConfig1", AdsJson(ExtraAdsConfig1)},
            {"ExtraAdsConfig2", AdsJson(ExtraAdsConfig2)},
            {"extraPlatformConfig", {{"androidID", extraPlatformConfig.androidID}, {"iosID", extraPlatformConfig.iosID}}},
            {"dailyMissionConfigs", missions},
            {"VexaAppId", VexaAppId},
            {"SecretKey", SecretKey},
            {"IsLoginOldNick", IsLoginOldNick},
            {"isTestRemoteConfig", isTestRemoteConfig},
            {"remoteConfigs", remote}};
}

// Sorts the member list in place on the first call that finds entries and returns a reference to
// it, so the result lives as long as this object. Entries added or changed after that are not
// sorted again.
const std::vector<Root::EcpmAdConfig>& ServicesConfig::GetEcpmAdsWaterfall() {
    // An empty list is looked at again next time, as the waterfall is then still empty.
    if (m_IsWaterfallSorted || EcpmAds.empty()) return EcpmAds;
    m_IsWaterfallSorted = true;
    // Exchange sort, highest Ecpm first: 1, 3, 2 becomes 3, 1, 2 after the first pass and 3, 2, 1
    // after the second. Entries with equal Ecpm can change their relative order when a higher one
    // is swapped past them.
    for (size_t i = 0; i < EcpmAds.size(); ++i)
        for (size_t j = i + 1; j < EcpmAds.size(); ++j)
            if (EcpmAds[i].Ecpm < EcpmAds[j].Ecpm) std::swap(EcpmAds[i], EcpmAds[j]);
    return EcpmAds;
}

// Returns the config, or std::nullopt with the reason in error. On success error is left
// untouched, so the result and not the text tells whether loading worked.
std::optional<ServicesConfig> ServicesConfig::LoadFile(const std::filesystem::path& file, std::string& error) {
    // Messages carry the file name alone, without its folder.
    const std::string source = file.filename().string();
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = source + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::JsonReadError problem;
    std::optional<Json> j = engine::JsonText::Parse(text.str(), &problem);
    if (!j) {
        error = source + ": " + problem.Describe();
        return std::nullopt;
    }
    // FromJson reports bad values by throwing; catching here gives callers one way of failing for
    // unreadable files, broken JSON and wrong values.
    try {
        return FromJson(*j, source);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace Quenzo
