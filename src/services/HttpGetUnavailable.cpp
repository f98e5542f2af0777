/*
 * Fails each request by queuing a result whose ok stays false.
 */
#include "services/IHttpGet.h"

#include "engine/MainThreadQueue.h"

namespace Root {

void HttpGetUnavailable::Get(const std::string&, Callback done) {
    // Calling an empty std::function would throw later, inside the queue.
    if (!done) return;
    engine::MainThreadQueue::Post([done = std::move(done)] {
        HttpGetResult result;
        result.error = "no network client";
        done(result);
    });
}

}  // namespace Root
