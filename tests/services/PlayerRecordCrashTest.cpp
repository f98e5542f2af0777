// Kills a process that keeps saving the full player record through the protected store, at
// random moments, many times. After each kill the store opens cleanly and holds either the record
// of the last finished save or the one being saved, never neither and never a torn one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/ServicesTestSupport.h"
#include "state/PlayerSecret.h"
#include "support/KillHarness.h"

namespace {

// Also sets the minimum at the end of the test, where a quarter of the kills must have found a
// record above level 1.
constexpr int kIterations = 150;
constexpr const char* kKey = "PlayerData";

// A record with a full board and filled counters, tied to `counter`.
Quenzo::PlayerSecret RecordFor(int32_t counter) {
    // Money, safe money and name all follow from the counter: 3 gives 21, 33 and "saver-3". A
    // record mixed from two saves would break one of these relations. Widening before the
    // multiplication keeps the products from overflowing 32 bits.
    Quenzo::PlayerSecret p;
    p.level = counter;
    p.totalMoney = static_cast<int64_t>(counter) * 7;
    p.safeMoney = Quenzo::SafeLong(static_cast<int64_t>(counter) * 11);
    p.playerPvpName = "saver-" + std::to_string(counter);
    // Forty groups make the record large, with the tier cycling through 0 to 4. The reader checks
    // that all forty are there.
    for (int i = 0; i < 40; ++i)
        p.groups.push_back(std::make_shared<Quenzo::GroupUnit>(CharacterClass::PunchMan,
                                                               static_cast<CharacterGroupTier>(i % 5), i));
    p.AfterInit();
    return p;
}

// Runs in the child process until it is killed. Each way out is _exit, so the child does not
// return into the test framework or run the exit handlers it inherited.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        engine::PreferenceStore::ResetForTests();
        engine::PreferenceStore::SetDataFolder(folder);
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        // Continues from the stored level, so the counter keeps rising across kills and the parent
        // can compare levels between iterations.
        std::optional<Quenzo::PlayerSecret> stored = secure.TryGetObject<Quenzo::PlayerSecret>(kKey);
        int32_t counter = stored ? stored->level : 0;
        for (;;) {
            ++counter;
            secure.SetObject(kKey, RecordFor(counter));
            if (!secure.Save()) ::_exit(3);
            // The counter is reported only after Save has succeeded. A kill between the two leaves
            // a stored record that is one ahead of the last report.
            if (::write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

}  // namespace

class PlayerRecordCrash : public services_test::StoreFixture {};

TEST_F(PlayerRecordCrash, KilledSaverLeavesThePreviousOrTheNewRecord) {
    Root::SecurityPlayerPrefs::Initialize();  // derived once, inherited by every child
    // A fixed seed repeats the same delays on each run, though where a kill lands in a save still
    // depends on scheduling.
    std::mt19937 rng(20250101u);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int32_t lastFinished = 0;
    int killsAfterFirstSave = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        ASSERT_NO_FATAL_FAILURE(killharness::KillSaverOnce([&](int reportFd) { SaveForever(DataFolder(), reportFd); },
                                                           iteration % 4 == 3,
                                                           std::chrono::microseconds(delayUs(rng)), lastFinished));

        // Opened before Restart, so a warning logged while the store reopens is caught too.
        // Recovery from a kill has to be silent.
        engine::LogCapture log;
        Restart();
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        std::optional<Quenzo::PlayerSecret> record = secure.TryGetObject<Quenzo::PlayerSecret>(kKey);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.All();
        // Having no record is acceptable only while no save has been finished, that is, when the
        // first kills come early.
        if (!record) {
            ASSERT_EQ(lastFinished, 0) << "a finished save was lost";
            continue;
        }
        ASSERT_GE(record->level, lastFinished);
        // With 12 as the last finished save, 12 and 13 are both valid: the next save may be on
        // disk without having been reported.
        ASSERT_LE(record->level, lastFinished + 1);
        EXPECT_EQ(record->totalMoney, static_cast<int64_t>(record->level) * 7);
        EXPECT_EQ(record->safeMoney->GetValue(), static_cast<int64_t>(record->level) * 11);
        EXPECT_EQ(record->playerPvpName, "saver-" + std::to_string(record->level));
        EXPECT_EQ(record->groups.size(), 40u);
        // Takes over a save that was stored but not reported, because the next child continues
        // from that level.
        lastFinished = record->level;
        if (record->level > 1) ++killsAfterFirstSave;
    }
    // 150 / 4 gives 37. Without this check the test could pass with nearly all kills landing
    // before anything was saved.
    EXPECT_GE(killsAfterFirstSave, kIterations / 4);
}
