#pragma once
// The main-thread action queue: any thread may Post; the main thread runs the queued actions,
// in posting order, when it drains the queue (the player loop does so once a frame).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    // Thread-safe.
    static void Post(Action action);
    // Main thread: runs every action queued before the call, in order. An action that throws is
    // logged and the rest still run. Actions posted while draining wait for the next drain.
    // Returns the number of actions run.
    static int Drain();
    static size_t Pending();
    static void ResetForTests();
};

}  // namespace engine
