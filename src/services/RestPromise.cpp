/*
 * Keeps the outcome of a request and its waiting handlers in a state shared by copies of the
 * promise and the web request's completion. Settle moves that state out of Pending once and calls
 * Run, which delivers the outcome; Then and Catch also call Run, so late handlers take the same
 * path. Cancel is the other way out of Pending and delivers nothing.
 */
#include "services/RestPromise.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace Quenzo {

struct RestPromise::State {
    engine::WebRequestId id = 0;
    Status status = Status::Pending;
    engine::WebResponse response;
    RestError error;
    std::vector<OnResolve> resolved;
    std::vector<OnReject> rejected;
};

namespace {

template <typename Fn, typename Arg>
void Invoke(const Fn& handler, const Arg& arg) {
    // An empty handler may be attached; it is skipped here.
    if (!handler) return;
    try {
        handler(arg);
    } catch (const std::exception& e) {
        engine::Log::Exception("REST promise handler", e);
    } catch (...) {
        engine::Log::UnknownException("REST promise handler");
    }
}

}  // namespace

RestError RestErrorOf(const engine::WebResponse& response) {
    RestError error;
    error.statusCode = response.statusCode;
    error.timedOut = response.timedOut;
    // A transport error takes precedence over the status and leaves the body empty. Without one, a
    // 500 answer gives the message "HTTP 500" and keeps its body.
    if (!response.error.empty()) {
        error.message = response.error;
    } else if (!response.ok) {
        error.message = "HTTP " + std::to_string(response.statusCode);
        error.body = response.body;
    }
    return error;
}

RestPromise::RestPromise() : m_State(std::make_shared<State>()) {}

RestPromise::RestPromise(std::shared_ptr<State> state) : m_State(std::move(state)) {}

RestPromise& RestPromise::Then(OnResolve handler) {
    // A handler that can no longer apply, such as Then on a rejected or cancelled promise, is
    // dropped at once. On a pending promise Run does nothing and the handler waits in the list.
    if (m_State->status == Status::Pending || m_State->status == Status::Resolved) {
        m_State->resolved.push_back(std::move(handler));
        Run(*m_State);
    }
    return *this;
}

RestPromise& RestPromise::Catch(OnReject handler) {
    if (m_State->status == Status::Pending || m_State->status == Status::Rejected) {
        m_State->rejected.push_back(std::move(handler));
        Run(*m_State);
    }
    return *this;
}

void RestPromise::Cancel() {
    // Once settled, cancelling has no effect: a handler that calls Cancel does not stop the
    // handlers after it.
    if (m_State->status != Status::Pending) return;
    // The status changes first because a completion that is already queued may still run; Settle
    // then sees a promise that is not pending and ignores it.
    m_State->status = Status::Cancelled;
    // Clearing the lists also releases whatever the handlers captured.
    m_State->resolved.clear();
    m_State->rejected.clear();
    engine::WebRequest::Cancel(m_State->id);
}

std::pair<RestPromise, engine::WebRequest::Completion> RestPromise::MakePending() {
    auto state = std::make_shared<State>();
    engine::WebRequest::Completion completion = [state](const engine::WebResponse& response) {
        Settle(state, response);
    };
    // The completion captured its own copy of the pointer above, so this one can be moved into the
    // promise.
    return {RestPromise(std::move(state)), std::move(completion)};
}

void RestPromise::SetId(engine::WebRequestId id) { m_State->id = id; }

RestPromise::Status RestPromise::GetStatus() const { return m_State->status; }

engine::WebRequestId RestPromise::Id() const { return m_State->id; }

void RestPromise::Settle(const std::shared_ptr<State>& state, const engine::WebResponse& response) {
    if (state->status != Status::Pending) return;
    if (response.ok) {
        state->status = Status::Resolved;
        state->response = response;
    } else {
        state->status = Status::Rejected;
        state->error = RestErrorOf(response);
    }
    Run(*state);
}

void RestPromise::Run(State& state) {
    // Handlers are taken out before they run: one of them may attach further handlers (which then
    // run at once) or drop the last outside reference to the promise.
    if (state.status == Status::Resolved) {
        // Handlers for the other outcome can no longer run, so they are freed along with their
        // captures.
        state.rejected.clear();
        auto handlers = std::move(state.resolved);
        state.resolved.clear();
        // A handler attached from inside another runs before the remaining ones: with A and B
        // waiting, if A attaches C, the order is A, C, B.
        for (const auto& handler : handlers) Invoke(handler, state.response);
    } else if (state.status == Status::Rejected) {
        state.resolved.clear();
        auto handlers = std::move(state.rejected);
        state.rejected.clear();
        for (const auto& handler : handlers) Invoke(handler, state.error);
    }
}

}  // namespace Quenzo
