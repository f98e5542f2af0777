#pragma once
// Random numbers. `RandomGenerator` is an independent, seedable xorshift128 generator;
// `Random` is the one global generator that the game shares (and re-seeds at chosen moments).
// Integer draws exclude the upper end; float draws include both ends.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(int32_t seed = 0) { InitState(seed); }

    void InitState(int32_t seed);

    uint32_t NextUInt();
    // [min, max) for min < max; min when they are equal; (max, min] when reversed.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    float Value();

    struct State {
        uint32_t s0, s1, s2, s3;
    };
    State GetState() const { return {m_S[0], m_S[1], m_S[2], m_S[3]}; }
    void SetState(const State& st);

private:
    uint32_t m_S[4];
};

class Random {
public:
    static void InitState(int32_t seed) { Global().InitState(seed); }
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        return Global().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Global().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Global().Value(); }

    static RandomGenerator& Global();
    // Test-only: back to the start-up seed.
    static void ResetForTests();
};

}  // namespace engine
