/*
 * Stores a float's bits plus the offset: 1.0f is 0x3F800000, so with offset 5 the field holds
 * 0x3F800005, and GetValue subtracts 5 again.
 */
#include "core/SafeFloat.h"

#include <bit>

#include "engine/Random.h"

namespace Quenzo {

SafeFloat::SafeFloat(float value) : offset(engine::Random::Range(-1000, 1000)), trueValue(0) { SetValue(value); }

float SafeFloat::GetValue() const {
    return std::bit_cast<float>(trueValue - static_cast<uint32_t>(offset));
}

void SafeFloat::SetValue(float value) { trueValue = std::bit_cast<uint32_t>(value) + static_cast<uint32_t>(offset); }

}  // namespace Quenzo
