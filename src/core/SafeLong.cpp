/*
 * Builds holders with a drawn offset or from saved fields; 100 with offset -7 is stored as 93.
 */
#include "core/SafeLong.h"

#include "engine/Random.h"

namespace Quenzo {

SafeLong::SafeLong(int64_t value) : offset(engine::Random::Range(-1000, 1000)), trueValue(0) {
    SetValue(value);
}

SafeLong SafeLong::FromStored(int64_t offset, int64_t trueValue) { return SafeLong(offset, trueValue, 0); }

}  // namespace Quenzo
