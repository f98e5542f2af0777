#include "engine/Random.h"

#include <chrono>

namespace engine {

void RandomGenerator::InitState(int32_t seed) {
    // Seed expansion by the 32-bit multiplicative step used by Mersenne Twister's initialiser,
    // so neighbouring seeds give unrelated sequences.
    uint32_t s = static_cast<uint32_t>(seed);
    for (int i = 0; i < 4; ++i) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        m_S[i] = s;
    }
    if ((m_S[0] | m_S[1] | m_S[2] | m_S[3]) == 0) m_S[0] = 1;
}

void RandomGenerator::SetState(const State& st) {
    m_S[0] = st.s0;
    m_S[1] = st.s1;
    m_S[2] = st.s2;
    m_S[3] = st.s3;
    if ((m_S[0] | m_S[1] | m_S[2] | m_S[3]) == 0) m_S[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = m_S[0];
    uint32_t s = m_S[3];
    m_S[0] = m_S[1];
    m_S[1] = m_S[2];
    m_S[2] = s;
    t ^= t << 11;
    t ^= t >> 8;
    m_S[3] = t ^ s ^ (s >> 19);
    return m_S[3];
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    // A reversed range draws from (max, min]: the end that is excluded stays the second argument.
    int64_t lo = minInclusive;
    int64_t hi = maxExclusive;
    uint64_t span = static_cast<uint64_t>(hi > lo ? hi - lo : lo - hi);
    uint64_t r = NextUInt() % span;
    if (hi > lo) return static_cast<int32_t>(lo + static_cast<int64_t>(r));
    return static_cast<int32_t>(lo - static_cast<int64_t>(r));
}

float RandomGenerator::Value() {
    // 23 bits over [0, 2^23 - 1] mapped onto [0, 1] so that both ends can be drawn.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    return minInclusive + t * (maxInclusive - minInclusive);
}

RandomGenerator& Random::Global() {
    static RandomGenerator g(static_cast<int32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    return g;
}

void Random::ResetForTests() { Global().InitState(0); }

}  // namespace engine
