// Kills a process that keeps saving, at random moments, and checks that the file always holds one
// complete saved record: never a torn one, and never one older than the last save that finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/PreferenceStoreTestFolder.h"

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

// Reads every counter the child reported, up to end of file (the child is gone by then).
std::vector<int32_t> ReadReports(int fd) {
    std::vector<int32_t> out;
    std::string buffer;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    for (size_t i = 0; i + sizeof(int32_t) <= buffer.size(); i += sizeof(int32_t)) {
        int32_t v;
        std::memcpy(&v, buffer.data() + i, sizeof v);
        out.push_back(v);
    }
    return out;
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
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(file, fds[1]);
        }
        ::close(fds[1]);

        // Every fourth round waits for one finished save first, so kills land in later saves too,
        // whatever the machine's speed; the others may also kill during start-up or the first save.
        if (iteration % 4 == 3) {
            int32_t first = 0;
            ssize_t n;
            do {
                n = ::read(fds[0], &first, sizeof first);
            } while (n < 0 && errno == EINTR);
            if (n == static_cast<ssize_t>(sizeof first)) lastFinished = std::max(lastFinished, first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        for (int32_t c : ReadReports(fds[0])) lastFinished = std::max(lastFinished, c);
        ::close(fds[0]);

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
