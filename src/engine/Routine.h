#pragma once
// Resumable routines on C++20 coroutines. A routine is started by a component (its owner),
// runs at once until its first wait, and is resumed by the player loop when the wait is over.
// It ends when it returns, when stopped, or when its owner is destroyed or deactivated.
//
//   engine::Routine Blink(...) {
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::NextFrame{};
//       co_await OtherRoutine();           // runs the nested routine to its end
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, FixedUpdate, Child };

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> parent;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_Handle); }
    Handle release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine inside another runs it as a nested routine.
    bool await_ready() const noexcept { return !m_Handle; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    Handle m_Handle;
};

// Identifies a started routine; StopCoroutine takes it. A default one refers to nothing.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
// Records the wait of the routine the scheduler is resuming right now.
void SetCurrentWait(WaitKind kind, double seconds, std::function<bool()> predicate);
// Makes `child` the running top of the current routine's stack.
void PushCurrentChild(std::coroutine_handle<Routine::promise_type> child);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { detail::SetCurrentWait(WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Waits seconds of scaled game time: a time scale of 0 holds the wait.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        detail::SetCurrentWait(WaitKind::ScaledSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Waits seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const {
        detail::SetCurrentWait(WaitKind::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Checked once a frame after the updates; resumes on the first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<>) const { detail::SetCurrentWait(WaitKind::Until, 0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(std::coroutine_handle<>) const {
        auto p = predicate;
        detail::SetCurrentWait(WaitKind::Until, 0, [p] { return !p(); });
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { detail::SetCurrentWait(WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { detail::SetCurrentWait(WaitKind::FixedUpdate, 0, {}); }
    void await_resume() const noexcept {}
};

}  // namespace engine
