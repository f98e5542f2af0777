#pragma once
// Counts heap allocations of the whole program: include it in exactly one file of a benchmark
// program (each bench/*.cpp is its own program). Report allocations per call as a counter.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_Allocations{0};

void* operator new(std::size_t n) {
    ++g_Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
