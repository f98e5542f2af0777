// Loading of configuration and text assets by name, and the errors of bad files.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "state/BaseGameConfig.h"
#include "state/ClassTierData.h"
#include "state/SetClassData.h"
#include "StateTestSupport.h"

namespace {

using engine::AssetError;
using engine::Resources;
using Quenzo::ClassTierData;

// Serves both as a whole file and, pasted into an array, as an inline object. Its weight of 10 is
// the value later tests read to see that it was loaded.
const char* kPunchMan = R"({"unitClass": "PunchMan", "weight": 10, "unlockLevel": 0, "unlockLevelEnemy": 0,
  "tierConfig": [{"unitTier": "Tier1", "unitCount": 1, "hitPoint": 100, "attack": 20, "bounty": 3,
                  "secondPerAttack": 1, "moveSpeed": 2}]})";

// Runs `load` and returns the error it must throw.
template <class F>
AssetError ErrorOf(F load) {
    // Only AssetError is caught. Any other exception leaves the helper and fails the test that
    // called it.
    try {
        load();
    } catch (const AssetError& e) {
        return e;
    }
    // A fatal gtest assertion works only in functions returning void, so the failure is recorded
    // this way and a blank error is returned for the caller's checks.
    ADD_FAILURE() << "no AssetError";
    return AssetError("", "", "");
}

class ResourcesTest : public StateTest {};

TEST_F(ResourcesTest, AssetsAreSharedPerNameAlsoThroughReferences) {
    const auto dir = UseTempAssets();
    WriteFile(dir / "classes/PunchMan.json", kPunchMan);
    WriteFile(dir / "sets/A.json", R"({"classTierData": ["classes/PunchMan"]})");
    WriteFile(dir / "sets/B.json", R"({"classTierData": ["classes/PunchMan"]})");

    auto a = Resources::Load<SetClassData>("sets/A");
    auto b = Resources::Load<SetClassData>("sets/B");
    ASSERT_EQ(a->classTierData.size(), 1u);
    // One asset object behind both sets and a direct load: a change through one is seen by all.
    EXPECT_EQ(a->classTierData[0], b->classTierData[0]);
    // These comparisons are of pointers, not contents: equal data in two separate objects would
    // fail.
    EXPECT_EQ(a->classTierData[0], Resources::Load<ClassTierData>("classes/PunchMan"));
    EXPECT_EQ(a, Resources::Load<SetClassData>("sets/A"));

    Resources::ClearCache();
    // Clearing the cache makes the next load build a new object, while the pointer held in a still
    // refers to the old one.
    EXPECT_NE(a, Resources::Load<SetClassData>("sets/A"));
}

TEST_F(ResourcesTest, InlineObjectsAreReadInPlace) {
    const auto dir = UseTempAssets();
    // The same array takes a string, which names another asset, or an object, which is read on the
    // spot.
    WriteFile(dir / "sets/Inline.json", std::string(R"({"classTierData": [)") + kPunchMan + "]}");
    auto set = Resources::Load<SetClassData>("sets/Inline");
    ASSERT_EQ(set->classTierData.size(), 1u);
    EXPECT_EQ(set->classTierData[0]->weight, 10);
    ASSERT_NE(set->classTierData[0]->GetUnitValue(CharacterGroupTier::Tier1), nullptr);
    EXPECT_FLOAT_EQ(set->classTierData[0]->GetUnitValue(CharacterGroupTier::Tier1)->hitPoint, 100.0f);
}

TEST_F(ResourcesTest, BadFilesNameTheFileAndTheField) {
    const auto dir = UseTempAssets();
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // Each text has one problem and the path expected for it. A doubled tier is reported at its
    // second entry, [1], and an unknown class is refused both as a name and as a number.
    // 99999999999 is whole but does not fit a 32-bit integer.
    const Case cases[] = {
        {R"({"unitClass": "PunchMan", "weight": 10, "unlockLevel": 0, "unlockLevelEnemy": 0,
            "tierConfig": [{"unitTier": "Tier1", "unitCount": 1, "hitPoint": "lots", "attack": 20,
            "bounty": 3, "secondPerAttack": 1, "moveSpeed": 2}]})",
         "tierConfig[0].hitPoint", "expected a number"},
        {R"({"unitClass": "Wizard", "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": []})",
         "unitClass", "not a unit class"},
        {R"({"unitClass": 3000, "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": []})",
         "unitClass", "not a unit class"},
        {R"({"unitClass": "PunchMan", "weight": 1.5, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": []})",
         "weight", "whole number"},
        {R"({"unitClass": "PunchMan", "weight": -1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": []})",
         "weight", "negative"},
        {R"({"unitClass": "PunchMan", "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0})", "tierConfig", "missing"},
        {R"({"unitClass": "PunchMan", "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": {}})",
         "tierConfig", "expected an array"},
        {R"({"unitClass": "PunchMan", "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": [
            {"unitTier": "Tier1", "unitCount": 1, "hitPoint": 1, "attack": 1, "bounty": 1, "secondPerAttack": 1, "moveSpeed": 1},
            {"unitTier": "Tier1", "unitCount": 1, "hitPoint": 1, "attack": 1, "bounty": 1, "secondPerAttack": 1, "moveSpeed": 1}]})",
         "tierConfig[1].unitTier", "listed twice"},
        {R"({"unitClass": "PunchMan", "weight": 1, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": [
            {"unitTier": "Tier21", "unitCount": 1, "hitPoint": 1, "attack": 1, "bounty": 1, "secondPerAttack": 1, "moveSpeed": 1}]})",
         "tierConfig[0].unitTier", "not a tier"},
        {R"({"unitClass": "PunchMan", "weight": 99999999999, "unlockLevel": 0, "unlockLevelEnemy": 0, "tierConfig": []})",
         "weight", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(dir / "Bad.json", c.text);
        // Every row reuses the asset name "Bad", so the cache is emptied to be sure that the file
        // just written is the one read.
        Resources::ClearCache();
        const AssetError e = ErrorOf([] { Resources::Load<ClassTierData>("Bad"); });
        // The error gives the full path of the file, not the asset name that was asked for.
        EXPECT_EQ(e.File(), (dir / "Bad.json").string());
        EXPECT_EQ(e.Field(), c.field);
        // Only a part of the message is compared, so the rest of its wording is free to change.
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos);
    }
}

TEST_F(ResourcesTest, SyntaxErrorsGiveTheLine) {
    const auto dir = UseTempAssets();
    // The colon after "unitClass" is missing, and that is on the third line of this text.
    WriteFile(dir / "Broken.json", "{\n  \"weight\": 1,\n  \"unitClass\" \"PunchMan\"\n}");
    const AssetError e = ErrorOf([] { Resources::Load<ClassTierData>("Broken"); });
    EXPECT_EQ(e.File(), (dir / "Broken.json").string());
    EXPECT_NE(e.Problem().find("line 3"), std::string::npos) << e.what();

    // This is valid JSON, so it passes the parser and is refused only because its root is not an
    // object.
    WriteFile(dir / "Array.json", "[1, 2]");
    EXPECT_NE(ErrorOf([] { Resources::Load<ClassTierData>("Array"); }).Problem().find("JSON object"), std::string::npos);
}

TEST_F(ResourcesTest, ErrorsInsideAReferencedAssetNameThatAsset) {
    const auto dir = UseTempAssets();
    // The class file also lacks required members, but the error names weight: loading stops at the
    // first problem it meets.
    WriteFile(dir / "classes/Bad.json", R"({"unitClass": "PunchMan", "weight": "x"})");
    WriteFile(dir / "sets/S.json", R"({"classTierData": ["classes/Bad"]})");
    AssetError e = ErrorOf([] { Resources::Load<SetClassData>("sets/S"); });
    EXPECT_EQ(e.File(), (dir / "classes/Bad.json").string());
    // The path starts anew in the referenced file, so it is "weight" and not
    // "classTierData[0].weight".
    EXPECT_EQ(e.Field(), "weight");

    // A name that leads nowhere is reported where it stands.
    WriteFile(dir / "sets/S.json", R"({"classTierData": ["classes/Nobody"]})");
    // The set file was rewritten under the same name, so the cache is cleared before it is loaded
    // again.
    Resources::ClearCache();
    e = ErrorOf([] { Resources::Load<SetClassData>("sets/S"); });
    EXPECT_EQ(e.File(), (dir / "sets/S.json").string());
    EXPECT_EQ(e.Field(), "classTierData[0]");
    EXPECT_NE(e.Problem().find("classes/Nobody"), std::string::npos);

    WriteFile(dir / "sets/S.json", R"({"classTierData": ["../outside"]})");
    Resources::ClearCache();
    e = ErrorOf([] { Resources::Load<SetClassData>("sets/S"); });
    EXPECT_EQ(e.Field(), "classTierData[0]");
    // The name itself is rejected, with a different message from the one for a well-formed name
    // that has no file.
    EXPECT_NE(e.Problem().find("bad asset name"), std::string::npos);
}

TEST_F(ResourcesTest, AFailedLoadIsNotCachedAndCanBeRetried) {
    const auto dir = UseTempAssets();
    WriteFile(dir / "C.json", R"({"weight": 1})");
    EXPECT_THROW(Resources::Load<ClassTierData>("C"), AssetError);
    WriteFile(dir / "C.json", kPunchMan);
    // The cache is deliberately not cleared between the two loads: the retry has to read the
    // corrected file by itself.
    EXPECT_EQ(Resources::Load<ClassTierData>("C")->weight, 10);
}

TEST_F(ResourcesTest, AnAssetThatNamesItselfIsAnError) {
    const auto dir = UseTempAssets();
    // Loading "Self" asks for "Self" again before the first load is done. Without a check for that
    // the loading would never end.
    WriteFile(dir / "Self.json", R"({"listCountry": ["Self"]})");
    const AssetError e = ErrorOf([] { Resources::Load<FakeNameData>("Self"); });
    EXPECT_EQ(e.File(), (dir / "Self.json").string());
    EXPECT_NE(e.Problem().find("refers to itself"), std::string::npos) << e.what();
}

TEST_F(ResourcesTest, NamesMayNotLeaveTheAssetsFolder) {
    UseTempAssets();
    // Covers absolute paths, steps upwards at the start and in the middle, a doubled slash, a
    // leading dot, a backslash and a drive letter. All are refused on every platform, and by both
    // loaders alike.
    for (const char* name : {"", "/etc/passwd", "../secret", "a/../../b", "a//b", "./a", "a\\b", "C:/x"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Resources::Load<ClassTierData>(name), AssetError);
        EXPECT_THROW(Resources::LoadText(name), AssetError);
    }
    // A well-formed name passes the name check, so here the complaint is about the absent file.
    const AssetError e = ErrorOf([] { Resources::Load<ClassTierData>("Missing"); });
    EXPECT_NE(e.Problem().find("not found"), std::string::npos);
}

TEST_F(ResourcesTest, TextAssets) {
    const auto dir = UseTempAssets();
    WriteFile(dir / "text/Names.txt", "Ann\r\nBob\n");
    WriteFile(dir / "text/Data.json", "{\"data\": {}}");
    WriteFile(dir / "Level/Level-12-boss.txt", "b");
    WriteFile(dir / "Level/Level-3-start.txt", "a");
    WriteFile(dir / "Level/notes.md", "ignored");

    // The text is returned as stored, with the CR LF and the final line break intact, so splitting
    // into lines must cope with both endings.
    EXPECT_EQ(Resources::LoadText("text/Names").text, "Ann\r\nBob\n");
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(Resources::LoadText("text/Names").name, "Names");
    // The same kind of name, without an extension, also finds a .json file and returns it as plain
    // unparsed text.
    EXPECT_EQ(Resources::LoadText("text/Data").text, "{\"data\": {}}");
    // The Try form reports an absent text with an empty optional, where LoadText throws for the
    // same name.
    EXPECT_FALSE(Resources::TryLoadText("text/Nothing").has_value());
    EXPECT_THROW(Resources::LoadText("text/Nothing"), AssetError);

    const auto level = Resources::LoadAllText("Level");
    ASSERT_EQ(level.size(), 2u);
    // The order is that of text and not of numbers: "12" comes before "3" because '1' sorts before
    // '3'. The .md file is left out.
    EXPECT_EQ(level[0].name, "Level-12-boss");
    EXPECT_EQ(level[1].name, "Level-3-start");
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(Resources::LoadAllText("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, ScalarChecks) {
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(
        R"({"i": 3.0, "f": 1e39, "n": null, "b": 1, "s": "x", "u": 18446744073709551615, "neg": -2147483649})");
    engine::AssetNode node("doc", j);
    // A number written as 3.0 counts as whole, whereas the weight of 1.5 above is refused.
    EXPECT_EQ(node["i"].AsInt(), 3);
    EXPECT_THROW(node["f"].AsFloat(), AssetError);  // beyond single precision
    EXPECT_DOUBLE_EQ(node["f"].AsDouble(), 1e39);
    EXPECT_THROW(node["b"].AsBool(), AssetError);
    EXPECT_THROW(node["s"].AsInt(), AssetError);
    // The value is 2 to the power of 64 minus 1, about twice the largest signed 64-bit number, so
    // it must be refused rather than wrapped to a negative one.
    EXPECT_THROW(node["u"].AsInt64(), AssetError);
    // One below the smallest 32-bit integer, -2147483648; the 64-bit read on the next line accepts
    // it.
    EXPECT_THROW(node["neg"].AsInt(), AssetError);
    EXPECT_EQ(node["neg"].AsInt64(), -2147483649LL);
    EXPECT_FALSE(node["n"].AsNullableString().has_value());
    int kept = 7;
    // Read leaves the variable untouched when the member is absent, so its earlier value acts as
    // the default. Require throws for the same absence.
    node.Read("absent", kept);
    EXPECT_EQ(kept, 7);
    EXPECT_THROW(node.Require("absent", kept), AssetError);
}

}  // namespace
