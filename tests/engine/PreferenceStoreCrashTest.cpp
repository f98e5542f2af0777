// Kills a process that keeps saving, at random moments, and checks that the file always holds one
// complete saved record: never a torn one, and never one older than the last save that finished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/PreferenceStoreTestFolder.h"
#include "support/KillHarness.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

constexpr size_t kPayloadSize = 64 * 1024;
constexpr int kIterations = 200;

char PayloadLetter(int32_t counter) { return counter % 2 == 0 ? 'B' : 'A'; }

// Child: continues the counter found in the file and saves forever, reporting each finished save's
// counter on the pipe. Never returns.
[[noreturn]] void SaveForever(const fs::path& file, int reportFd) {
    try {
        PreferenceStore store(file);
        int32_t counter = store.GetInt("counter", 0);
        for (;;) {
            ++counter;
            // Two distinguishable full contents, tied to the counter: payload, counter, and a tail entry.
            store.SetString("payload", std::string(kPayloadSize, PayloadLetter(counter)));
            store.SetInt("counter", counter);
            store.SetString("tail", std::to_string(counter));
            if (!store.Save()) ::_exit(3);
            // 4 bytes are below PIPE_BUF: the write is atomic, a kill cannot split it.
            if (::write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

}  // namespace

struct ConsoleOff {
    ConsoleOff() { engine::Log::SetConsoleEnabled(false); }
    ~ConsoleOff() { engine::Log::SetConsoleEnabled(true); }
};

TEST(PreferenceStoreCrash, KilledSaverAlwaysLeavesACompleteRecord) {
    ConsoleOff quiet;
    prefs_test::TestFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 6000);

    int32_t lastFinished = 0;  // counter of the newest save known to have finished
    int killsAfterFirstSave = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        // Every fourth round waits for one finished save first, so kills land in later saves too,
        // whatever the machine's speed; the others may also kill during start-up or the first save.
        ASSERT_NO_FATAL_FAILURE(killharness::KillSaverOnce([&](int reportFd) { SaveForever(file, reportFd); },
                                                           iteration % 4 == 3,
                                                           std::chrono::microseconds(delayUs(rng)), lastFinished));

        LogCapture log;
        PreferenceStore store(file);
        ASSERT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.All();
        if (lastFinished == 0 && !store.HasKey("counter")) {
            // Killed before any save finished: no record yet is fine.
            ASSERT_EQ(store.Count(), 0u);
        } else {
            ASSERT_TRUE(store.HasKey("counter"));
            const int32_t counter = store.GetInt("counter", -1);
            // A finished save is never lost; at most the one save in flight went further.
            ASSERT_GE(counter, lastFinished);
            ASSERT_LE(counter, lastFinished + 1);
            ASSERT_EQ(store.GetString("tail", ""), std::to_string(counter));
            const std::string payload = store.GetString("payload", "");
            ASSERT_EQ(payload.size(), kPayloadSize);
            ASSERT_EQ(payload.find_first_not_of(PayloadLetter(counter)), std::string::npos);
            ASSERT_EQ(store.Count(), 3u);
            lastFinished = counter;
            if (counter > 1) ++killsAfterFirstSave;
        }
        // Opening removed whatever temporary the killed save left.
        const auto names = folder.Names();
        ASSERT_TRUE(names.empty() || names == std::vector<std::string>{"prefs.json"}) << names.size();
    }
    // The waits above guarantee saves finished in many rounds.
    EXPECT_GE(killsAfterFirstSave, kIterations / 4);
}
