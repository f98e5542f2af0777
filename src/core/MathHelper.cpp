/*
 * Clamps integers, multiplies and divides vectors by component, and draws a weighted index. The
 * draw takes three steps: RatioTotal sets the upper bound of a random number, RatioIndexFor walks
 * the running sum to find the index for that number, and a uniform draw stands in when the walk
 * finds none.
 */
#include "core/MathHelper.h"

#include "engine/Random.h"

int MathHelper::ClampInt(int value, int min, int max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

engine::Vector3 MathHelper::MultiplyVector(engine::Vector3 a, engine::Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

engine::Vector3 MathHelper::DivideVector(engine::Vector3 a, engine::Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

void MathHelper::SetRandomSeed(int32_t seed) { engine::Random::InitState(seed); }

float MathHelper::RatioTotal(const std::vector<int>& ratio) {
    int64_t total = 0;
    for (int v : ratio) total += v;
    return static_cast<float>(total);
}

int MathHelper::RatioIndexFor(const std::vector<int>& ratio, float r) {
    int64_t running = 0;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        // The skip keeps r = 0 from landing on a leading zero entry. With {2, 0, 3}, r = 2 gives
        // index 0 and r = 2.5 gives index 2.
        if (ratio[i] <= 0) continue;
        running += ratio[i];
        if (static_cast<float>(running) >= r) return static_cast<int>(i);
    }
    return -1;
}

int MathHelper::GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength) {
    if (ratio.empty()) return engine::Random::Range(0, itemLength);
    float total = RatioTotal(ratio);
    float r = engine::Random::Range(0.0f, total);
    int index = RatioIndexFor(ratio, r);
    if (index >= 0) return index;
    return engine::Random::Range(0, itemLength);
}
