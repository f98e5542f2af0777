#include "battle/BattleReset.h"

#include "engine/Physics.h"
#include "services/ServicesReset.h"

namespace Quenzo {

void ResetBattleStateForTests() {
    ResetServicesStateForTests();
    engine::Physics::ResetForTests();
}

}  // namespace Quenzo
