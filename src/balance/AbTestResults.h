#pragma once
// The concluded A/B tests: each result is a named step with its fixed effect, and the steps run in
// date order at every start-up, before the live variants. Later steps overwrite earlier ones; the
// state after the last one is the rule set that a fresh install plays with.
#include <span>
#include <string_view>

#include "balance/AbTestContext.h"

struct AbResultStep {
    std::string_view name;
    void (*apply)(AbTestContext& context);
};

class AbTestResults {
public:
    // The 22 results in the order they are applied.
    static std::span<const AbResultStep> Steps();
    // Applies every step in order.
    static void ApplyAll(AbTestContext& context);
};
