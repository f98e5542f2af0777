#pragma once
// A float kept in memory with an offset, so the plain value does not sit in memory as it is. The
// offset is drawn once, when the holder is made, as an integer from the engine's global generator in
// [-1000, 1000), and never changes. Nothing is checked: the offset only hides.
//
// The offset is applied to the float's bit pattern (wrapping 32-bit arithmetic) rather than to its
// value: a float sum would round (0.1 + 500 - 500 is not 0.1), whereas this reads back every value
// exactly, NaN, infinities and -0 included.
#include <cstdint>

namespace Quenzo {

class SafeFloat {
public:
    // Draws the offset (one draw from engine::Random) and holds `value`.
    SafeFloat() : SafeFloat(0.0f) {}
    explicit SafeFloat(float value);

    float Value() const { return GetValue(); }
    float GetValue() const;
    void SetValue(float value);

    int32_t Offset() const { return offset; }

private:
    int32_t offset;
    uint32_t trueValue;  // the bits of the value plus the offset
};

}  // namespace Quenzo
