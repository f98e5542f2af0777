// The player record: its stored JSON form and its operations.
#include <gtest/gtest.h>

#include <limits>

#include "core/Pool.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TimeSpan.h"
#include "engine/WallClock.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/StoredJson.h"
#include "StateTestSupport.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Quenzo::GroupUnit;
using Quenzo::PlayerSecret;
using C = CharacterClass;
using T = CharacterGroupTier;

class PlayerSecretTest : public StateTest {
protected:
    // The fixtures were written on a device at UTC+7.
    void UseFixtureTimeZone() {
        // Sets the clock to 15:00 UTC with an offset of seven hours, which is 22:00 local time.
        // The offset must not come from the machine running the test, because stored local dates
        // carry it in their text.
        engine::WallClock::SetManual(DateTime(2024, 2, 3, 15, 0, 0, engine::DateTimeKind::Utc), TimeSpan(7, 0, 0));
    }
    // ToJsonText ends without a line break, while a text file may end with one. Only trailing CR
    // and LF are removed, so any other difference in white space still fails the comparison.
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
};

TEST_F(PlayerSecretTest, GoldenRecordRoundTripsByteForByte) {
    UseFixtureTimeZone();
    const std::string golden = Trimmed(ReadFile(Fixtures() / "PlayerSecretGolden.json"));
    ASSERT_FALSE(golden.empty());
    const PlayerSecret record = PlayerSecret::FromJsonText(golden);
    EXPECT_EQ(record.ToJsonText(), golden);

    // A few values, to be sure the text was read and not merely passed through.
    EXPECT_EQ(record.level, 57);
    EXPECT_FLOAT_EQ(record.levelOffset, 2.7f);
    ASSERT_TRUE(record.safeMoney.has_value());
    EXPECT_EQ(record.safeMoney->GetValue(), 18343 + 412);
    EXPECT_EQ(record.groups.size(), 6u);
    EXPECT_EQ(record.groups[0]->unitClass, C::GiantTanker);
    EXPECT_EQ(record.talentLevelDictionary.Keys().front(), TalentType::AttackMelee);
    EXPECT_EQ(record.nextWatchAdTalentTime.Kind(), engine::DateTimeKind::Local);
    // A tick is 100 ns, so this remainder is the fraction .1234567 of a second. It shows that all
    // seven digits survive the reading.
    EXPECT_EQ(record.nextWatchAdTalentTime.Ticks() % TimeSpan::TicksPerSecond, 1234567);
    ASSERT_NE(record.pvpData, nullptr);
    EXPECT_EQ(record.pvpData->GetCurrentEnemy()->name, "Nova");
    EXPECT_EQ(record.pvpData->nextGoldReward(), 2500);
    ASSERT_TRUE(record.saveClaimData->pvpTreasure.has_value());
    EXPECT_FLOAT_EQ((*record.saveClaimData->pvpTreasure)[0].multiply, 4.5f);
    EXPECT_EQ(record.battlePassData->dictionaryBattlePassSeason->At(142)->killCount, 310);
}

TEST_F(PlayerSecretTest, ANewRecordWritesItsDefaultsAndReadsBackTheSame) {
    const PlayerSecret fresh;
    const std::string text = fresh.ToJsonText();
    // Money starts at -1 rather than 0, and an unset optional is written as null instead of being
    // left out.
    EXPECT_NE(text.find(R"("money":-1,"safeMoney":null,)"), std::string::npos);
    EXPECT_NE(text.find(R"("firstOpenApp":"0001-01-01T00:00:00",)"), std::string::npos);
    EXPECT_NE(text.find(R"("levelOffset":0.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("isVibrate":true,)"), std::string::npos);
    EXPECT_NE(text.find(R"("playLevelData":null,"talentLevelDictionary":{},"pvpData":null,)"), std::string::npos);
    // Reading creates the sub-records a record lacks, so the text grows by them.
    PlayerSecret read = PlayerSecret::FromJsonText(text);
    ASSERT_NE(read.saveClaimData, nullptr);
    ASSERT_NE(read.battlePassData, nullptr);
    // Removing the two sub-records that reading has just created brings the record back to the
    // shape of the fresh one, so everything else can be compared as a single text.
    read.saveClaimData = nullptr;
    read.battlePassData = nullptr;
    EXPECT_EQ(read.ToJsonText(), text);
}

TEST_F(PlayerSecretTest, AnOlderRecordGetsTheMissingSubRecords) {
    UseFixtureTimeZone();
    const PlayerSecret record = PlayerSecret::FromJsonText(ReadFile(Fixtures() / "PlayerSecretOldFormat.json"));
    ASSERT_NE(record.saveClaimData, nullptr);
    // A sub-record created for an old text starts with its optional parts unset, not filled with
    // zeros.
    EXPECT_FALSE(record.saveClaimData->purchaseUnit.has_value());
    ASSERT_NE(record.battlePassData, nullptr);
    EXPECT_TRUE(record.battlePassData->GetDictionaryDictionary().Empty());
    // Values of the old record are kept; members it lacks keep their defaults.
    EXPECT_EQ(record.money, 415);
    EXPECT_FALSE(record.safeMoney.has_value());
    EXPECT_EQ(record.level, 8);
    EXPECT_EQ(record.groups.size(), 4u);
    EXPECT_EQ(record.nextWatchAdTalentTime, DateTime::MinValue);
    EXPECT_EQ(record.firstOpenApp, DateTime::MinValue);
    EXPECT_EQ(record.openShopCount, 0);
    // The total weighs each record by its tier instead of counting slots: a Tier3 record gives 4
    // and a Tier1 record gives 1.
    EXPECT_EQ(record.TotalUnitCount(), 4 + 1);
}

TEST_F(PlayerSecretTest, UnknownMembersAreIgnoredAndUnknownTalentsSkipped) {
    engine::LogCapture log;
    const PlayerSecret record = PlayerSecret::FromJsonText(
        R"({"level": 4, "futureFeature": {"x": [1, 2]}, "talentLevelDictionary": {"AttackMelee": 2, "TeleportSpeed": 5, "None": 1}})");
    EXPECT_EQ(record.level, 4);
    // Of the three stored talents two remain: "None" is a known name and is kept, while
    // "TeleportSpeed" is dropped.
    EXPECT_EQ(record.talentLevelDictionary.Count(), 2u);
    EXPECT_EQ(*record.talentLevelDictionary.Find(TalentType::AttackMelee), 2);
    // Exactly one warning, for the skipped talent. The unknown member futureFeature is passed over
    // without a log entry.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TeleportSpeed"));
}

TEST_F(PlayerSecretTest, MembersOfTheWrongTypeMakeTheTextUnreadable) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The field is the path to the bad value, with dots for members and brackets for array
    // positions. Nothing is converted to fit: the string "3" is no position, 1.5 is no talent
    // level, and 1 is no boolean.
    const Case cases[] = {
        {R"({"level": "twelve"})", "level"},
        {R"({"groups": [{"unitClass": 1, "unitTier": 2, "position": "3"}]})", "groups[0].position"},
        {R"({"lastOfflineTime": "yesterday"})", "lastOfflineTime"},
        {R"({"talentLevelDictionary": {"AttackMelee": 1.5}})", "talentLevelDictionary.AttackMelee"},
        {R"({"playLevelData": {"x": {}}})", "playLevelData.x"},
        {R"({"money": 1e300})", "money"},
        {R"({"isNoAds": 1})", "isNoAds"},
    };
    for (const auto& c : cases) {
        try {
            PlayerSecret::FromJsonText(c.text);
            // Reached only when the text was accepted. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const engine::AssetError& e) {
            // The text comes from a string and not from a file, so the error carries this fixed
            // name in place of a path.
            EXPECT_EQ(e.File(), "PlayerData");
            EXPECT_EQ(e.Field(), c.field) << e.what();
        }
    }
    // Text that is cut off and text whose root is not an object throw the same type as a bad
    // member, so a caller needs to catch only AssetError.
    EXPECT_THROW(PlayerSecret::FromJsonText("{\"level\": 1"), engine::AssetError);
    EXPECT_THROW(PlayerSecret::FromJsonText("[]"), engine::AssetError);
}

TEST_F(PlayerSecretTest, ANonFiniteFloatIsWrittenAsNullAndReadAsTheDefault) {
    PlayerSecret p;
    p.level = 5;
    // JSON has no way to write infinity, so the writer has to put something else in its place.
    p.levelOffset = std::numeric_limits<float>::infinity();
    const std::string text = p.ToJsonText();
    EXPECT_NE(text.find(R"("levelOffset":null)"), std::string::npos);
    // The capture starts after the text was written, so the warning checked below comes from the
    // reading.
    engine::LogCapture log;
    const PlayerSecret read = PlayerSecret::FromJsonText(text);
    EXPECT_EQ(read.level, 5);
    // Null for this number is forgiven with a warning and the default, unlike the wrong types in
    // the test above, which make the whole text unreadable.
    EXPECT_FLOAT_EQ(read.levelOffset, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "levelOffset"));
}

TEST_F(PlayerSecretTest, DatesKeepTheirKindAndOnlyTheFractionNeeded) {
    using Quenzo::StoredJson::DateText;
    // The ending tells the kind of date: nothing for this default value, an offset for local time,
    // and Z for UTC.
    EXPECT_EQ(DateText(DateTime::MinValue), "0001-01-01T00:00:00");
    EXPECT_EQ(DateText(DateTime::FromLocalTicks(DateTime(2020, 5, 6, 10, 20, 30).Ticks() + 1234567, TimeSpan(7, 0, 0))),
              "2020-05-06T10:20:30.1234567+07:00");
    // 500 ms would be .5000000 in full; the trailing zeros are dropped to give .5. Both parts of
    // the offset are negative because they are added up: -3 hours and +30 minutes would be -02:30.
    EXPECT_EQ(DateText(DateTime::FromLocalTicks(DateTime(2020, 5, 6, 10, 20, 30, 500).Ticks(), TimeSpan(-3, -30, 0))),
              "2020-05-06T10:20:30.5-03:30");
    EXPECT_EQ(DateText(DateTime(2021, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc)), "2021-01-02T03:04:05Z");
}

TEST_F(PlayerSecretTest, InitResetsTheNewPlayerFieldsOnly) {
    PlayerSecret p;
    // Every field is first moved away from its default, since otherwise a reset that did nothing
    // would go unnoticed.
    p.level = 30;
    p.countEndLevel = 2;
    p.money = 500;
    p.isVibrate = false;
    p.groups.push_back(std::make_shared<GroupUnit>(C::PunchMan, T::Tier1, 2));
    p.talentLevelDictionary.Add(TalentType::AttackMelee, 3);
    p.pvpData = std::make_shared<PvpData>();
    p.numberCardBuy = 12;
    p.Init();
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.countEndLevel, 0);
    EXPECT_EQ(p.money, -1);
    EXPECT_TRUE(p.isVibrate);
    EXPECT_TRUE(p.groups.empty());
    EXPECT_TRUE(p.talentLevelDictionary.Empty());
    // These last two are not reset: Init leaves the PvP record and the card counter as they were,
    // so it does not amount to a brand-new PlayerSecret.
    EXPECT_NE(p.pvpData, nullptr);
    EXPECT_EQ(p.numberCardBuy, 12);
}

TEST_F(PlayerSecretTest, AfterInitCreatesThePassAndStampsTheFirstStartOnce) {
    UseFixtureTimeZone();
    PlayerSecret p;
    p.AfterInit();
    ASSERT_NE(p.battlePassData, nullptr);
    // The comparison can be exact because the clock was set by hand and does not run between the
    // two readings.
    EXPECT_EQ(p.firstOpenApp, DateTime::Now());
    const DateTime first = p.firstOpenApp;
    auto pass = p.battlePassData;
    // Moving the clock on by three days makes a second stamp visible. AfterInit has to leave a
    // date that is already set alone.
    engine::WallClock::Advance(TimeSpan::FromDays(3));
    p.AfterInit();
    EXPECT_EQ(p.firstOpenApp, first);
    // Compares the pointers, so an equal but newly created pass would fail too.
    EXPECT_EQ(p.battlePassData, pass);
}

TEST_F(PlayerSecretTest, BoardQueries) {
    PlayerSecret p;
    EXPECT_EQ(p.TotalUnitCount(), 0);
    EXPECT_EQ(p.GetSlotNextBuyUnit(), nullptr);
    // 2 to the power of the tier value: Tier4 (value 3) is 8 tier-1 units; empty slots count 0
    // whatever tier they carry.
    p.groups = {std::make_shared<GroupUnit>(C::PunchMan, T::Tier4, 0), std::make_shared<GroupUnit>(C::StickMan, T::Tier1, 1),
                std::make_shared<GroupUnit>(C::None, T::Tier5, 2)};
    // The empty Tier5 slot would add 16 if its tier were counted.
    EXPECT_EQ(p.TotalUnitCount(), 8 + 1 + 0);
    p.groups[0]->unitTier = T::Tier3;
    EXPECT_EQ(p.TotalUnitCount(), 4 + 1);
    EXPECT_EQ(p.GetSlotNextBuyUnit(), p.groups[2]);
    p.groups.push_back(std::make_shared<GroupUnit>(C::None, T::Tier1, 3));
    EXPECT_EQ(p.GetSlotNextBuyUnit(), p.groups[2]);  // the first empty slot in list order
    p.groups[2]->unitClass = C::Archer;
    EXPECT_EQ(p.GetSlotNextBuyUnit(), p.groups[3]);
    p.groups[3]->unitClass = C::Archer;
    EXPECT_EQ(p.GetSlotNextBuyUnit(), nullptr);
    p.groups = {std::make_shared<GroupUnit>(C::PunchMan, T::Tier20, 0)};
    // Tier20 has the value 19, and 2 to the power of 19 is 524288.
    EXPECT_EQ(p.TotalUnitCount(), 524288);
}

TEST_F(PlayerSecretTest, LevelPlusOffsetAppliesOnlyWithTheSwitch) {
    PlayerSecret p;
    p.level = 12;
    p.levelOffset = 2.7f;
    EXPECT_EQ(p.GetLevelPlusOffset(), 12);
    // The switch sits on the shared Game object from the pool and not on the record, so the same
    // record gives 12 before this line and 14 after it.
    Quenzo::Pool::Get<Quenzo::Game>()->skipLevelOffset = true;
    EXPECT_EQ(p.GetLevelPlusOffset(), 14);
    // The argument takes the place of the record's own level as the base: 20 + 2.7 = 22.7, cut to
    // 22.
    EXPECT_EQ(p.GetLevelPlusOffset(20), 22);
    p.levelOffset = -0.5f;
    // The sum is cut, not the offset: 12 - 0.5 = 11.5 gives 11, while cutting -0.5 to 0 first
    // would give 12.
    EXPECT_EQ(p.GetLevelPlusOffset(), 11);
    p.levelOffset = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN to an integer is undefined in C++, so such an offset has to be ignored and
    // the plain level returned.
    EXPECT_EQ(p.GetLevelPlusOffset(), 12);
}

TEST_F(PlayerSecretTest, InterstitialCountStartsAgainOnAnotherLocalDate) {
    // 23:59:30 local time (UTC+2).
    engine::WallClock::SetManual(DateTime(2024, 3, 1, 21, 59, 30, engine::DateTimeKind::Utc), TimeSpan(2, 0, 0));
    PlayerSecret p;
    // This getter also writes: it stores today's local date without the time, which later calls
    // compare with the clock.
    EXPECT_EQ(p.GetNumberInterShow(), 0);
    EXPECT_EQ(p.currentInterShowDate, DateTime(2024, 3, 1));
    p.IncreaseNumberInterShow(1);
    p.IncreaseNumberInterShow(2);
    EXPECT_EQ(p.GetNumberInterShow(), 3);

    engine::WallClock::Advance(TimeSpan(0, 0, 45));  // just after midnight
    // Local time is now 00:00:15 on March 2, but in UTC it is still 22:00:15 on March 1. The count
    // restarts only because local dates are compared.
    EXPECT_EQ(p.GetNumberInterShow(), 0);
    EXPECT_EQ(p.currentInterShowDate, DateTime(2024, 3, 2));
    // Raises the count to 1 so that the next restart at 0 can be seen.
    p.IncreaseNumberInterShow(1);

    // The clock set back a day is another date too.
    engine::WallClock::Advance(TimeSpan::FromDays(-1));
    // The stored date is now later than today. A test for "a newer day" would keep the count, so
    // the dates must be compared for being different.
    EXPECT_EQ(p.GetNumberInterShow(), 0);
    EXPECT_EQ(p.currentInterShowDate, DateTime(2024, 3, 1));
}

TEST_F(PlayerSecretTest, TalentsAndOtherCounters) {
    PlayerSecret p;
    EXPECT_EQ(p.GetTalentLevel(TalentType::LowerUnitPrice), 0);
    // Asking for a talent level adds the missing talent with level 0, so a mere query changes what
    // the record stores.
    EXPECT_TRUE(p.talentLevelDictionary.ContainsKey(TalentType::LowerUnitPrice));
    p.UpgradeTalent(TalentType::AttackRange);
    p.UpgradeTalent(TalentType::AttackRange);
    EXPECT_EQ(p.GetTalentLevel(TalentType::AttackRange), 2);
    // Keys come in the order they were added, and LowerUnitPrice is first because of the query
    // above.
    EXPECT_EQ(p.talentLevelDictionary.Keys(), (std::vector<TalentType>{TalentType::LowerUnitPrice, TalentType::AttackRange}));
    p.countEndLevel = 3;
    p.SetLevel(9);
    EXPECT_EQ(p.level, 9);
    // SetLevel also clears this counter, so the 3 set before it is gone.
    EXPECT_EQ(p.countEndLevel, 0);
    EXPECT_EQ(p.GetCurrentMaxCityLevel(), 9);
    p.SaveRealMoneyBuyIap(1.99f);
    p.SaveRealMoneyBuyIap(4.99f);
    EXPECT_FLOAT_EQ(p.totalIapBought, 6.98f);
}

}  // namespace
