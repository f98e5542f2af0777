// The fake-PvP members of the game state record: the line-up text, the opponent armies built from
// simulated purchases, and the country flags of the name data.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/ConfigAssets.h"
#include "state/FakeNameData.h"
#include "state/Game.h"
#include "state/PvpData.h"
#include "StateTestSupport.h"

namespace {

using Quenzo::Game;
using Quenzo::GroupUnit;
using C = CharacterClass;

class FakePvpGameTest : public StateTest {
protected:
    // The tests set fields through one call and read them back through the next, so they rely on
    // the pool handing out the same record each time.
    Game& game() { return *Quenzo::Pool::Get<Game>(); }

    // The weights add up to 100, so PunchMan, RockThrower and GiantTanker come up in about 60, 30
    // and 10 percent of draws. The boss stands in the table with weight 0 to show that such a
    // class is left out.
    void InstallClasses() {
        game().SetClassData({MakeClass(C::PunchMan, 60, 0), MakeClass(C::RockThrower, 30, 0),
                             MakeClass(C::BossPunchMan, 0, 0), MakeClass(C::GiantTanker, 10, 0)});
    }

    // Tier1 has the value 0 and counts 1, and each higher tier counts double, so merging two equal
    // groups leaves the sum unchanged. A Tier3 group, for example, adds 1 << 2 = 4.
    static int64_t Worth(const std::vector<std::shared_ptr<GroupUnit>>& army) {
        int64_t sum = 0;
        for (const auto& g : army)
            if (!g->IsEmpty()) sum += int64_t{1} << static_cast<int>(g->unitTier);
        return sum;
    }
};

TEST_F(FakePvpGameTest, LineUpTextLoadsOnceAndSkipsEntriesWithoutValues) {
    engine::Settings::SetAssetsFolder(ShippedAssets());
    game().LoadFakePvpData();
    ASSERT_EQ(game().dataFakePvp.size(), 400u);
    EXPECT_TRUE(game().IsHasDataFakePvp(399));
    EXPECT_FALSE(game().IsHasDataFakePvp(400));
    EXPECT_FALSE(game().IsHasDataFakePvp(-1));
    // From here on the length of the list no longer matters: level 100000 lies far past the 400
    // entries and still counts as having data.
    game().pvpBalanceVersion = 1;
    EXPECT_TRUE(game().IsHasDataFakePvp(100000)) << "a balance version generates at every level";

    // Already filled: nothing is read again.
    const auto dir = UseTempAssets();
    // If this text were read, the size would drop from 400 to 1.
    WriteFile(dir / "text/FakePvpData.json", R"({"data": {"k": [{"a": 1}]}})");
    game().LoadFakePvpData();
    EXPECT_EQ(game().dataFakePvp.size(), 400u);

    struct Case {
        const char* text;
        std::vector<std::size_t> sizes;  // children per loaded entry
        bool error;
    };
    // The container may be an array or an object. Entries without children are dropped and the
    // later ones move up, so "level2" ends as entry 1 with its 3 values. With no container to
    // walk, or text that does not parse, the list stays empty and one error is logged.
    const Case cases[] = {
        {R"({"data": {"k": [{"a": [[0],[0],[0]]}, {}, [], {"b": 1, "c": 2}]}})", {1, 2}, false},
        {R"({"data": {"k": {"level0": {"a": 1}, "level1": {}, "level2": [1, 2, 3]}}})", {1, 3}, false},
        {R"({"data": {"k": 5}})", {}, true},
        {R"({"data": {}})", {}, true},
        {R"({"nothing": 1})", {}, true},
        {R"({"data": )", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the load would return at once, because the previous case left the list
        // filled.
        game().dataFakePvp.clear();
        WriteFile(dir / "text/FakePvpData.json", c.text);
        engine::LogCapture log;
        game().LoadFakePvpData();
        ASSERT_EQ(game().dataFakePvp.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(game().dataFakePvp[i].size(), c.sizes[i]);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1 : 0);
    }
    // No text at all: nothing, quietly.
    std::filesystem::remove(dir / "text/FakePvpData.json");
    game().dataFakePvp.clear();
    engine::LogCapture log;
    game().LoadFakePvpData();
    EXPECT_TRUE(game().dataFakePvp.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// An army is the board of that many Tier1 purchases merged as they come: its worth is the number
// of purchases, at most 3000, whatever the highest tier.
TEST_F(FakePvpGameTest, ArmyIsWorthItsPurchasesUpTo3000) {
    InstallClasses();
    struct Case {
        int purchases;
        CharacterGroupTier maxTier;
        int64_t worth;
    };
    // The top tier only limits how far worth can gather in one group. A Tier10 group is worth 512,
    // so 3000 purchases need at least 6 groups; a Tier2 group is worth 2, so 777 need at least
    // 389.
    const Case cases[] = {{0, CharacterGroupTier::Tier20, 0},       {-5, CharacterGroupTier::Tier20, 0},
                          {1, CharacterGroupTier::Tier20, 1},       {100, CharacterGroupTier::Tier20, 100},
                          {3000, CharacterGroupTier::Tier20, 3000}, {5000, CharacterGroupTier::Tier20, 3000},
                          {5000, CharacterGroupTier::Tier10, 3000}, {777, CharacterGroupTier::Tier2, 777}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.purchases) + " purchases, top tier " + std::to_string(static_cast<int>(c.maxTier)));
        Game::maxUnitTier = c.maxTier;
        // The same seed for each case makes a failure repeatable on its own.
        engine::Random::InitState(7);
        const auto army = Game::GenerateFakePvpData(c.purchases);
        EXPECT_EQ(Worth(army), c.worth);
        for (std::size_t i = 0; i < army.size(); ++i) {
            EXPECT_EQ(army[i]->position, static_cast<int>(i));
            EXPECT_LE(army[i]->unitTier, c.maxTier);
            EXPECT_NE(army[i]->unitClass, C::BossPunchMan) << "weight 0 is never drawn";
            // Merged as far as the list allows: no two equal groups below the top tier remain.
            for (std::size_t k = i + 1; k < army.size(); ++k)
                EXPECT_FALSE(army[i]->IsCanMerge(*army[k])) << i << " and " << k;
        }
    }
    // The tier cap is static and the last case leaves it at Tier2, which would otherwise carry
    // over into other tests.
    Game::ResetForTests();
}

TEST_F(FakePvpGameTest, OpponentArmyIsGeneratedOnceAndKept) {
    InstallClasses();
    PvpTuskelData opponent;
    opponent.totalUnitCount = 40;
    engine::LogCapture log;
    auto& first = game().GetFakePvpData(opponent);
    ASSERT_TRUE(opponent.listTotalUnit.has_value());
    EXPECT_EQ(Worth(first), 40);
    // This copies the shared pointers, not the groups, so the comparison below holds only if the
    // second call returns the very same records.
    const auto kept = first;
    auto& again = game().GetFakePvpData(opponent);
    EXPECT_EQ(again, kept) << "the same group records, not a new army";
    EXPECT_TRUE(log.Contains("GenerateFakePvpData: 40"));
    // Clearing drops the line logged by the first call, so a match after this point could only
    // come from a second generation.
    log.Clear();
    game().GetFakePvpData(opponent);
    EXPECT_FALSE(log.Contains("GenerateFakePvpData"));
}

TEST_F(FakePvpGameTest, ClassDrawFollowsTheWeights) {
    InstallClasses();
    engine::Random::InitState(3);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const C c = game().GetRandomUnitAllClass();
        ASSERT_NE(c, C::BossPunchMan);
        ++counts[c == C::PunchMan ? 0 : c == C::RockThrower ? 1 : 2];
    }
    // 3000 draws at 60, 30 and 10 percent give 1800, 900 and 300 on average. The margins are
    // roughly four standard deviations wide, so a correct draw passes without depending on the
    // exact sequence.
    EXPECT_NEAR(counts[0], 1800, 120);
    EXPECT_NEAR(counts[1], 900, 100);
    EXPECT_NEAR(counts[2], 300, 60);
    // An empty table has nothing to draw from, and the draw then answers PunchMan instead of
    // failing.
    game().SetClassData({});
    EXPECT_EQ(game().GetRandomUnitAllClass(), C::PunchMan);
}

TEST_F(FakePvpGameTest, RecordedLineUpOfALevel) {
    // A line-up is three parallel arrays holding classes, tiers and positions, and one index
    // across them describes one group. Index 2 of the first reads class 6, tier value 2 and
    // position 7, which is the Tier3 BatMan checked below.
    game().dataFakePvp = {{nlohmann::ordered_json::parse("[[5, 0, 6], [0, 1, 2], [3, 4, 7]]")},
                          {nlohmann::ordered_json::parse("[[5, 0], [0]]")}};
    const auto lineup = game().GetDataFakePvp(0);
    ASSERT_TRUE(lineup.has_value());
    ASSERT_EQ(lineup->size(), 3u);
    EXPECT_EQ((*lineup)[2].unitClass, C::BatMan);
    EXPECT_EQ((*lineup)[2].unitTier, CharacterGroupTier::Tier3);
    EXPECT_EQ((*lineup)[2].position, 7);
    engine::LogCapture log;
    EXPECT_FALSE(game().GetDataFakePvp(1).has_value()) << "not three arrays";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Level 2 lies past the end of the list and gives no line-up either.
    EXPECT_FALSE(game().GetDataFakePvp(2).has_value());
}

TEST_F(FakePvpGameTest, CountryFlags) {
    engine::Settings::SetAssetsFolder(ShippedAssets());
    auto names = Quenzo::ConfigAssets::LoadBaseGameConfig()->fakeNameData;
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->GetCountryFlag(std::string("DE")), std::optional<std::string>("Flags/DE"));
    // A missing country code falls back to the US flag, while a code that is given but unknown
    // yields no flag.
    EXPECT_EQ(names->GetCountryFlag(std::nullopt), std::optional<std::string>("Flags/US"));
    EXPECT_EQ(names->GetCountryFlag(std::string("XX")), std::nullopt);
    const FakeNameInfo drawn = names->GetRandomName();
    EXPECT_EQ(drawn.name, "Player");
    EXPECT_EQ(names->GetCountryFlag(drawn.codeCountry), std::optional<std::string>(drawn.flagContry));
    // The draw also leaves its result in the record, where it can be read again later.
    EXPECT_EQ(names->fakeNameInfoTemp.codeCountry, drawn.codeCountry);

    NamesInCountry country;
    // Each line loses its carriage return as well as its line feed. The final line end opens one
    // more, empty line, which stays in the list as an empty name.
    country.textNames = "Ana\r\nBo\r\n";
    country.SetupListName();
    EXPECT_EQ(country.listNames, (std::vector<std::string>{"Ana", "Bo", ""}));
}

}  // namespace
