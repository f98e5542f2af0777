#pragma once
// Small math helpers. The random ones draw from the engine's global generator (engine::Random),
// which the game re-seeds at chosen moments (SetRandomSeed), so their draws are reproducible.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class MathHelper {
public:
    // `value` raised to `min`, then lowered to `max` (so `max` wins when min > max).
    static int ClampInt(int value, int min, int max);

    // Component-wise product / quotient.
    static engine::Vector3 MultiplyVector(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 DivideVector(engine::Vector3 a, engine::Vector3 b);

    // Re-seeds the engine's global generator: changes every draw that follows, for every caller.
    static void SetRandomSeed(int32_t seed);

    // Weighted index draw. An empty `ratio` gives a uniform index in [0, itemLength). Otherwise
    // r is drawn in [0, total] (both ends; total = sum of all entries, negatives included) and the
    // walk of RatioIndexFor picks the index; when no entry qualifies (all entries 0 or less) the
    // result is again a uniform index in [0, itemLength). Entries of 0 or less are never returned
    // by the walk.
    static int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength);

    // The walk of the weighted draw for a given r: the first index whose entry is positive and at
    // which the running sum of the positive entries is >= r; -1 when there is none.
    static int RatioIndexFor(const std::vector<int>& ratio, float r);

    // The sum of all entries (negatives included) as a float, without integer overflow.
    static float RatioTotal(const std::vector<int>& ratio);
};
