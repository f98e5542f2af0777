#pragma once
// Kills a child process that keeps saving, at a chosen moment, for tests that a save survives a
// hard kill. The child reports the counter of each save it finished as 4 bytes on a pipe (below
// PIPE_BUF, so a kill cannot split a report).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace killharness {

// Reads every counter the child reported, up to end of file (the child is gone by then).
inline std::vector<int32_t> ReadReports(int fd) {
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

// One round: forks a child that runs `saveForever(reportFd)`, which saves and reports forever and
// never returns. With `waitForFirstReport` the round first waits for one finished save (so kills
// land in later saves too, whatever the machine's speed); then it sleeps `delay`, kills the child
// with SIGKILL, reaps it and checks that the kill is what stopped it. `lastFinished` is raised to
// the newest counter the child reported. Call it through ASSERT_NO_FATAL_FAILURE.
template <class SaveForever>
void KillSaverOnce(SaveForever&& saveForever, bool waitForFirstReport, std::chrono::microseconds delay,
                   int32_t& lastFinished) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        saveForever(fds[1]);
        ::_exit(6);  // not reached: the saver never returns
    }
    ::close(fds[1]);
    if (waitForFirstReport) {
        int32_t first = 0;
        ssize_t n;
        do {
            n = ::read(fds[0], &first, sizeof first);
        } while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof first)) lastFinished = std::max(lastFinished, first);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saver stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    for (int32_t c : ReadReports(fds[0])) lastFinished = std::max(lastFinished, c);
    ::close(fds[0]);
}

}  // namespace killharness
