#pragma once
// The frame clock: monotonic nanoseconds. Real in the window, manual in tests and tools.
#include <chrono>
#include <cstdint>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t NowNanoseconds() const = 0;
};

class RealClock : public IClock {
public:
    int64_t NowNanoseconds() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class ManualClock : public IClock {
public:
    int64_t NowNanoseconds() const override { return m_Now; }
    void AdvanceNanoseconds(int64_t ns) { m_Now += ns; }
    void AdvanceSeconds(double s) { m_Now += static_cast<int64_t>(s * 1e9); }

private:
    int64_t m_Now = 0;
};

}  // namespace engine
