#pragma once
// Random draws over one process-wide standard generator, `rng`, seeded from the clock when it is
// first used. It is separate from the engine's global generator: samples and shuffles here never
// change the engine's sequence. Main thread only.
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

class RandomUtils {
public:
    // The shared generator (created on first use).
    static std::mt19937& rng();

    // An int in [minValue, maxValue); minValue when both are equal. std::invalid_argument when
    // minValue > maxValue.
    static int Next(int minValue, int maxValue);
    // minValue + u * (maxValue - minValue) with u uniform in [0, 1).
    static float Next(float minValue, float maxValue);

    // The item at Next(0, count); std::out_of_range on an empty list.
    template <class T>
    static T& Sample(std::vector<T>& list) {
        return list[SampleIndex(list.size())];
    }
    template <class T>
    static const T& Sample(const std::vector<T>& list) {
        return list[SampleIndex(list.size())];
    }

    // Fisher-Yates from the end: while n > 1, k = Next(0, n), n -= 1, swap items k and n.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        using std::swap;
        if (list.size() < 2) return;
        int n = CountOf(list.size());
        while (n > 1) {
            int k = Next(0, n);
            --n;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // Re-seeds the shared generator (tests, and the game's --seed) / test-only: back to a fixed seed.
    static void Seed(uint32_t seed);
    // Seeds every random source of the process from one seed: the engine's global generator and
    // this shared one.
    static void SeedAllSources(int32_t seed);
    static void ResetForTests();

private:
    static std::size_t SampleIndex(std::size_t count);
    static int CountOf(std::size_t count);
};
