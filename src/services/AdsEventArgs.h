/*
 * Carries the outcome of an ad load or show as plain data that is copied into callbacks. The
 * two-argument constructor leaves isSkip true, so DONE and DONE_SKIP hold equal fields, and
 * DONE_NO_SKIP is the one shared result with isSkip false.
 */
#pragma once
// The result of one ad request. The shared instances are the results the ad modules hand out.
#include <string>

namespace Root {

struct AdsEventArgs {
    bool isSuccess = false;
    std::string message;
    bool isSkip = true;

    AdsEventArgs() = default;
    AdsEventArgs(bool success, std::string msg) : isSuccess(success), message(std::move(msg)), isSkip(true) {}
    AdsEventArgs(bool success, std::string msg, bool skip) : isSuccess(success), message(std::move(msg)), isSkip(skip) {}

    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

// Defined after the struct because the type is incomplete inside its own body; inline lets every
// includer share one instance.
inline const AdsEventArgs AdsEventArgs::FAIL{false, ""};
inline const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::DONE{true, ""};
inline const AdsEventArgs AdsEventArgs::DONE_SKIP{true, "", true};
inline const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, "", false};

}  // namespace Root
