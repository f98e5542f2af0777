#pragma once
// How a bought unit is revealed.

namespace Quenzo {

enum class OpenCardType : int { OneCard = 0, TwoTier1 = 1, Tier1AndTier2 = 2 };

}  // namespace Quenzo
