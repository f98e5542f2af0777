// The small modules nothing builds yet: daily missions, texture loading, the native placeholders,
// and the battle pass's current season.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "services/DailyMissionModule.h"
#include "services/ILoadResourceService.h"
#include "services/JsonDocumentModule.h"
#include "services/PlatformNativeLog.h"
#include "services/PlayerPrefsModule.h"
#include "services/ServicesTestSupport.h"
#include "state/BattlePassData.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

// The fixture's set-up gives every test an empty data folder and an empty assets folder, so each
// asset a test loads has to be written by that test first. Its tear-down resets the wall clock as
// well, which keeps a time set by hand from reaching the next test.
class SmallModulesTest : public services_test::StoreFixture {
protected:
    // Local time `hour`:00 on 2024-05-10 plus `days`, in a zone of UTC+2.
    static void SetLocal(int days, int hour, int minute = 0) {
        // AddDays works on the full date and time, so a shift of days carries over month ends.
        const DateTime local = DateTime(2024, 5, 10, hour, minute, 0).AddDays(days);
        // The subtraction turns local time into UTC and SpecifyKind labels the result. SetLocal(0,
        // 5, 30) sets the clock to 03:30 UTC with an offset of two hours, which reads as 05:30
        // local.
        WallClock::SetManual(DateTime::SpecifyKind(local - TimeSpan::FromHours(2), engine::DateTimeKind::Utc),
                             TimeSpan::FromHours(2));
    }
    void WriteAsset(const std::string& name, const std::string& bytes) {
        const auto file = data.Path() / "assets" / name;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line-end bytes inside an image unchanged. The stream is a temporary,
        // so the file is flushed and closed at the end of this statement, before a loader can open
        // it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

// A mission day runs from change hour to change hour in local time. At 05:30 with a change hour of
// 6 the day is still the 9th and 30 minutes remain; at 06:00 the 10th begins and a full 24 hours
// remain. Progress and claims live under the first key and the mission day under the second, so
// both last longer than a module object.
TEST_F(SmallModulesTest, DailyMissionsResetAtTheChangeHourAndPayOnce) {
    Root::JsonDocumentModule json;
    Root::PlayerPrefsModule store(json);
    const std::vector<Root::DailyMissionConfig> configs = {{"kill", 10, true, 50, 3}, {"merge", 2, false, 20, 0}};
    SetLocal(0, 5, 30);  // before the 6 o'clock change: still the mission day of the 9th
    {
        Root::DailyMissionModule missions("Missions", "Missions_Day", 6, store);
        missions.SetConfig(configs);
        EXPECT_EQ(missions.CurrentDay(), "2024-05-09");
        EXPECT_EQ(missions.GetSecondsRemainTime(), 30 * 60);
        // Nothing is stored yet, so the first check reports a new day and records it; the second
        // finds the same day and reports none.
        EXPECT_TRUE(missions.CheckNewDay());
        EXPECT_FALSE(missions.CheckNewDay());
        // 7 of the 10 needed leaves the mission open, so the claim is refused. SetValueIfHigher
        // with 5 then keeps the 7, and adding 3 reaches exactly 10, which counts as done.
        missions.AddValue("kill", 7);
        EXPECT_FALSE(missions.IsProgressDone("kill"));
        EXPECT_FALSE(missions.ClaimReward("kill"));
        missions.SetValueIfHigher("kill", 5);
        EXPECT_EQ(missions.GetValue("kill"), 7);
        missions.AddValue("kill", 3);
        EXPECT_TRUE(missions.IsProgressDone("kill"));
        EXPECT_TRUE(missions.IsRewardUnClaim());
        EXPECT_TRUE(missions.ClaimReward("kill"));
        EXPECT_FALSE(missions.ClaimReward("kill")) << "a reward is paid once";
        // The other mission stands at 0 of 2, so once this reward is claimed no finished mission
        // is left unpaid.
        EXPECT_FALSE(missions.IsRewardUnClaim());
        EXPECT_EQ(missions.GetReward("kill"), 50);
        EXPECT_EQ(missions.GetSkipCost("kill"), 3);
        EXPECT_TRUE(missions.IsCanSkip("kill"));
        // An id that is not in the configuration gets a neutral answer, false or 0, and no error.
        EXPECT_FALSE(missions.IsCanSkip("unknown"));
        EXPECT_EQ(missions.GetConditionValue("unknown"), 0);
    }
    // Another module over the same store reads the progress back.
    Root::DailyMissionModule again("Missions", "Missions_Day", 6, store);
    again.SetConfig(configs);
    // The clock has not moved and the stored day matches, so the progress of the earlier module is
    // kept.
    EXPECT_FALSE(again.CheckNewDay());
    EXPECT_EQ(again.GetValue("kill"), 10);
    EXPECT_TRUE(again.IsClaimedReward("kill"));

    SetLocal(0, 6);  // the change hour: a new mission day
    EXPECT_TRUE(again.CheckNewDay());
    EXPECT_EQ(again.GetValue("kill"), 0);
    EXPECT_FALSE(again.IsClaimedReward("kill"));
    EXPECT_EQ(again.GetSecondsRemainTime(), 24 * 3600);

    // A stored table that does not read starts again, with a warning.
    store.SetString("Missions", "[not json");
    // The capture starts before the module is built, so a warning is caught whether the table is
    // read in the constructor or at the first lookup.
    engine::LogCapture log;
    Root::DailyMissionModule broken("Missions", "Missions_Day", 6, store);
    EXPECT_EQ(broken.GetValue("kill"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "do not read"));
}

TEST_F(SmallModulesTest, TexturesDecodeFromImageResourcesAndBytesAssets) {
    const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99, 0x81, 0xb6, 0x27, 0x00, 0x00, 0x00, 0x12, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0, 0x12, 0x91, 0xfb, 0xcf, 0xa0, 0x61, 0x64, 0xf3, 0x1f, 0x00, 0x0a, 0x7d,
        0x02, 0xd1, 0x9f, 0x8d, 0x5e, 0x6f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the image contains zero bytes; a string built from
    // the pointer alone would stop at the first one.
    const std::string bytes(reinterpret_cast<const char*>(png), sizeof png);
    WriteAsset("images/dots.png", bytes);
    WriteAsset("raw/dots.bytes.txt", bytes);
    WriteAsset("raw/words.txt", "not an image");
    engine::LogCapture log;

    Root::EngineLoadResource engineLoader;
    // Asset names leave out the last extension only: "images/dots" finds dots.png, and
    // "raw/dots.bytes" finds dots.bytes.txt.
    auto texture = engineLoader.LoadTexture2D("images/dots");
    // ASSERT ends the test here on a null texture, since the next lines dereference it.
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 1);
    EXPECT_EQ(texture->height, 2);
    // One pixel wide and two high at four bytes per pixel gives these 8 bytes.
    EXPECT_EQ(texture->pixels, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_FALSE(engineLoader.LoadTexture2D(""));
    EXPECT_FALSE(engineLoader.LoadTexture2D("images/none"));
    EXPECT_FALSE(engineLoader.LoadTexture2D("../outside")) << "a bad name is refused, not thrown";

    Root::BinaryLoadResource binaryLoader;
    auto fromBytes = binaryLoader.LoadTexture2D("raw/dots.bytes");
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->pixels, texture->pixels);
    // The file exists but does not decode, and the answer is the same null as for a missing file
    // or an empty name.
    EXPECT_FALSE(binaryLoader.LoadTexture2D("raw/words"));
    EXPECT_FALSE(binaryLoader.LoadTexture2D("raw/none"));
    EXPECT_FALSE(binaryLoader.LoadTexture2D(""));
}

TEST_F(SmallModulesTest, NativePlaceholdersLogTheOperationAndItsTexts) {
    engine::LogCapture log;
    Root::PlatformNativeIOS ios;
    ios.SendMail("support@example.com", "Help", "It broke");
    ios.HidePreloader();
    // The line is the platform, the operation and then each text, joined with " : ". An operation
    // without texts ends after its name.
    EXPECT_TRUE(log.Contains("iOS SendMail : support@example.com : Help : It broke"));
    EXPECT_TRUE(log.Contains("iOS HidePreloader"));
    Root::PlatformNativeEditor editor;
    EXPECT_EQ(editor.Line("ShowAlert", {"T", "M", "OK"}), "Editor ShowAlert : T : M : OK");
}

// Answers 42 whatever the clock says, a number well away from the seasons 1 to 3 that the calendar
// gives in the test below.
class FixedSeason : public IBattlePassSeason {
public:
    int CurrentSeason() override { return 42; }
};

// By the calendar a season lasts 12 days and numbering starts at 1, so the season is whole days
// since the start divided by 12, plus 1. Day 11 gives 0 + 1 = 1, day 12 gives 1 + 1 = 2 and day 24
// gives 2 + 1 = 3.
TEST_F(SmallModulesTest, CurrentSeasonDataFollowsTheCalendarUntilTheBattlePassSaysOtherwise) {
    BattlePassData pass;
    const DateTime start(2020, 3, 17);
    struct Case {
        int daysAfterStart;
        int season;
    };
    for (const Case& c : {Case{0, 1}, Case{11, 1}, Case{12, 2}, Case{13, 2}, Case{24, 3}}) {
        WallClock::SetManual(DateTime::SpecifyKind(start.AddDays(c.daysAfterStart).AddHours(1), engine::DateTimeKind::Utc),
                             TimeSpan::Zero);
        EXPECT_EQ(BattlePassData::SeasonSource().CurrentSeason(), c.season) << c.daysAfterStart;
        EXPECT_EQ(pass.GetCurrentSeasonData(), pass.GetSeasonData(c.season));
    }
    // The source is static and so shared by every BattlePassData. The write through the current
    // season's record then shows up under season 42, which proves that the new source was asked.
    BattlePassData::SetSeasonSource(std::make_shared<FixedSeason>());
    pass.GetCurrentSeasonData()->killCount = 9;
    EXPECT_EQ(pass.GetSeasonData(42)->killCount, 9);
    // Puts the calendar source back. The clock still stands at day 24 from the last case, hence
    // season 3.
    BattlePassData::ResetForTests();
    EXPECT_EQ(BattlePassData::SeasonSource().CurrentSeason(), 3);
}

}  // namespace
