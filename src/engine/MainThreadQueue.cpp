/*
 * Collects actions in a mutex-guarded list and, on each drain, swaps the whole batch out and runs
 * it with the lock released, logging those that throw.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
struct QueueState {
    std::mutex mutex;
    std::vector<MainThreadQueue::Action> queued;
    std::vector<MainThreadQueue::Action> running;
};
QueueState& State() {
    static QueueState s;
    return s;
}
}  // namespace

void MainThreadQueue::Post(Action action) {
    // Calling an empty std::function throws, so it is dropped here.
    if (!action) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queued.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.queued.empty()) return 0;
        // `running` was cleared by the last drain, so the swap leaves `queued` empty. Actions can
        // then post without deadlocking on the mutex.
        s.running.swap(s.queued);
    }
    int n = 0;
    for (auto& a : s.running) {
        try {
            a();
        } catch (const std::exception& e) {
            Log::Exception("main-thread action", e);
        } catch (...) {
            Log::UnknownException("main-thread action");
        }
        ++n;
    }
    s.running.clear();
    return n;
}

size_t MainThreadQueue::Pending() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.queued.size();
}

void MainThreadQueue::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queued.clear();
}

}  // namespace engine
