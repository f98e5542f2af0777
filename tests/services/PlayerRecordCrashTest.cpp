// Kills a process that keeps saving the full player record through the protected store, at
// random moments, many times. After each kill the store opens cleanly and holds either the record
// of the last finished save or the one being saved, never neither and never a torn one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/ServicesTestSupport.h"
#include "state/PlayerSecret.h"

namespace {

constexpr int kIterations = 150;
constexpr const char* kKey = "PlayerData";

// A record with a full board and filled counters, tied to `counter`.
Quenzo::PlayerSecret RecordFor(int32_t counter) {
    Quenzo::PlayerSecret p;
    p.level = counter;
    p.totalMoney = static_cast<int64_t>(counter) * 7;
    p.safeMoney = Quenzo::SafeLong(static_cast<int64_t>(counter) * 11);
    p.playerPvpName = "saver-" + std::to_string(counter);
    for (int i = 0; i < 40; ++i)
        p.groups.push_back(std::make_shared<Quenzo::GroupUnit>(CharacterClass::PunchMan,
                                                               static_cast<CharacterGroupTier>(i % 5), i));
    p.AfterInit();
    return p;
}

[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        engine::PreferenceStore::ResetForTests();
        engine::PreferenceStore::SetDataFolder(folder);
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        std::optional<Quenzo::PlayerSecret> stored = secure.TryGetObject<Quenzo::PlayerSecret>(kKey);
        int32_t counter = stored ? stored->level : 0;
        for (;;) {
            ++counter;
            secure.SetObject(kKey, RecordFor(counter));
            if (!secure.Save()) ::_exit(3);
            if (::write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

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

class PlayerRecordCrash : public services_test::StoreFixture {};

TEST_F(PlayerRecordCrash, KilledSaverLeavesThePreviousOrTheNewRecord) {
    Root::SecurityPlayerPrefs::Initialize();  // derived once, inherited by every child
    std::mt19937 rng(20250101u);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int32_t lastFinished = 0;
    int killsAfterFirstSave = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(DataFolder(), fds[1]);
        }
        ::close(fds[1]);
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

        engine::LogCapture log;
        Restart();
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        std::optional<Quenzo::PlayerSecret> record = secure.TryGetObject<Quenzo::PlayerSecret>(kKey);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.All();
        if (!record) {
            ASSERT_EQ(lastFinished, 0) << "a finished save was lost";
            continue;
        }
        ASSERT_GE(record->level, lastFinished);
        ASSERT_LE(record->level, lastFinished + 1);
        EXPECT_EQ(record->totalMoney, static_cast<int64_t>(record->level) * 7);
        EXPECT_EQ(record->safeMoney->GetValue(), static_cast<int64_t>(record->level) * 11);
        EXPECT_EQ(record->playerPvpName, "saver-" + std::to_string(record->level));
        EXPECT_EQ(record->groups.size(), 40u);
        lastFinished = record->level;
        if (record->level > 1) ++killsAfterFirstSave;
    }
    EXPECT_GE(killsAfterFirstSave, kIterations / 4);
}
