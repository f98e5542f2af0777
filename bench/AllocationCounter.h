#pragma once
// Counts the program's heap allocations: replaces the global operator new (plain and aligned).
// A replacement may be defined only once per program, so exactly one source of each benchmark
// program includes this header.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace bench {
inline std::atomic<long> g_Allocations{0};

// Allocations since `before`, per iteration of `state`, as a benchmark counter.
inline benchmark::Counter AllocationsPerIteration(const benchmark::State& state, long before) {
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    return benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / iterations);
}
}  // namespace bench

using bench::g_Allocations;

void* operator new(std::size_t n) {
    ++bench::g_Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t align) {
    ++bench::g_Allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t size = ((n ? n : 1) + a - 1) / a * a;  // aligned_alloc wants a multiple
    if (void* p = std::aligned_alloc(a, size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
