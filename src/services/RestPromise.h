#pragma once
// The outcome of one REST request as a promise: it resolves with the answer of a 2xx status and
// rejects with a RestError otherwise (an HTTP error status, or no answer at all). Handlers run on
// the main thread, when the action queue delivers the request's completion; a handler attached
// after the promise has settled runs at once. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/WebRequest.h"

namespace Quenzo {

struct RestError {
    // HTTP status of the answer; 0 when no answer arrived.
    int statusCode = 0;
    // What went wrong, fit for the log: "HTTP <status>" or the transport error. Never holds the
    // request's URL query, its body or the answer's body.
    std::string message;
    // The answer's body when there was one. Callers decide whether it may be shown; the REST
    // clients never log it.
    std::string body;
    bool timedOut = false;
};

class RestPromise {
public:
    using OnResolve = std::function<void(const engine::WebResponse&)>;
    using OnReject = std::function<void(const RestError&)>;

    enum class Status { Pending, Resolved, Rejected, Cancelled };

    // A promise that never settles (no request behind it).
    RestPromise();

    // Handlers run in the order they were attached. A handler that throws is logged; the others
    // still run.
    RestPromise& Then(OnResolve handler);
    RestPromise& Catch(OnReject handler);

    // Stops the request; no handler runs afterwards, even when the answer is already queued.
    void Cancel();

    Status GetStatus() const;
    bool IsPending() const { return GetStatus() == Status::Pending; }
    engine::WebRequestId Id() const;

private:
    friend class RestClient;
    struct State;

    explicit RestPromise(std::shared_ptr<State> state);
    // A pending promise and the web request completion that settles it. The completion keeps
    // the promise's state alive, so handlers run even when the caller let go of its promise.
    static std::pair<RestPromise, engine::WebRequest::Completion> MakePending();
    void SetId(engine::WebRequestId id);
    static void Settle(const std::shared_ptr<State>& state, const engine::WebResponse& response);
    static void Run(State& state);

    std::shared_ptr<State> m_State;
};

// Turns a facility response into the error a promise rejects with; empty message when it is a
// success (a 2xx answer).
RestError RestErrorOf(const engine::WebResponse& response);

}  // namespace Quenzo
