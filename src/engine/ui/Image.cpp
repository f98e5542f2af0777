/*
 * Clamps the fill amount, testing NaN first because both comparisons would let it through.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::isnan(amount) ? 0.0f : (amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount));
}

}  // namespace engine
