#pragma once
// The player's spending class.

namespace Quenzo {

enum class UserClassification : int { Free = 0, Pay = 1, Rich = 2 };

}  // namespace Quenzo
