#include "core/RandomUtils.h"

#include <chrono>
#include <limits>
#include <string>

#include "engine/Random.h"

std::mt19937& RandomUtils::rng() {
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}

int RandomUtils::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw std::invalid_argument("RandomUtils.Next: minValue " + std::to_string(minValue) +
                                    " is greater than maxValue " + std::to_string(maxValue));
    }
    if (minValue == maxValue) return minValue;
    // [min, max - 1] as 64-bit so that the full int range has no overflow.
    std::uniform_int_distribution<int64_t> dist(minValue, static_cast<int64_t>(maxValue) - 1);
    return static_cast<int>(dist(rng()));
}

float RandomUtils::Next(float minValue, float maxValue) {
    // 24 random bits over [0, 2^24): u is exactly representable and never reaches 1.
    float u = static_cast<float>(rng()() >> 8) * (1.0f / 16777216.0f);
    return minValue + u * (maxValue - minValue);
}

std::size_t RandomUtils::SampleIndex(std::size_t count) {
    if (count == 0) throw std::out_of_range("RandomUtils.Sample: the list is empty");
    return static_cast<std::size_t>(Next(0, CountOf(count)));
}

int RandomUtils::CountOf(std::size_t count) {
    // Lists longer than int can index are out of the game's range; draw over the first INT_MAX items.
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(count < kMax ? count : kMax);
}

void RandomUtils::Seed(uint32_t seed) { rng().seed(seed); }

void RandomUtils::SeedAllSources(int32_t seed) {
    engine::Random::InitState(seed);
    Seed(static_cast<uint32_t>(seed));
}

void RandomUtils::ResetForTests() { rng().seed(std::mt19937::default_seed); }
