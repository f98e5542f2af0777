#pragma once
// A 64-bit integer kept in memory with an offset added, so the plain value (the player's gold) does
// not sit in memory as it is. The offset is drawn once, when the holder is made, from the engine's
// global generator in [-1000, 1000), and never changes. Nothing is checked: the offset only hides.
//
// The offset is added and removed in wrapping unsigned 64-bit arithmetic, so every int64 value,
// the extremes included, reads back exactly.
#include <cstdint>

namespace Quenzo {

class SafeLong {
public:
    // Draws the offset (one draw from engine::Random) and holds `value`.
    SafeLong() : SafeLong(0) {}
    explicit SafeLong(int64_t value);

    // A holder restored from its stored fields (no draw): reads back trueValue - offset.
    static SafeLong FromStored(int64_t offset, int64_t trueValue);

    int64_t Value() const { return GetValue(); }
    int64_t GetValue() const {
        return static_cast<int64_t>(static_cast<uint64_t>(trueValue) - static_cast<uint64_t>(offset));
    }
    void SetValue(int64_t value) {
        trueValue = static_cast<int64_t>(static_cast<uint64_t>(value) + static_cast<uint64_t>(offset));
    }

    // The stored fields, for saving.
    int64_t Offset() const { return offset; }
    int64_t TrueValue() const { return trueValue; }

private:
    SafeLong(int64_t offset_, int64_t trueValue_, int) : offset(offset_), trueValue(trueValue_) {}

    int64_t offset;
    int64_t trueValue;
};

}  // namespace Quenzo
