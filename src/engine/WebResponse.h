#pragma once
// The outcome of one web request, handed to its completion on the main thread.
#include <string>

namespace engine {

struct WebResponse {
    // HTTP status of the answer; 0 when no answer arrived (refused, connect failure, time-out...).
    int statusCode = 0;
    // Body of the answer (empty when the transfer failed or the body was over the size cap).
    std::string body;
    // Transport error text; empty when the transfer completed (whatever its status).
    std::string error;
    // The request ran out of time (connect or total time-out); `error` says which.
    bool timedOut = false;
    // A 2xx answer and no transport error.
    bool ok = false;
};

}  // namespace engine
