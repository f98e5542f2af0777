/*
 * Returns process-wide state to a fresh start between tests by calling each owner's own reset.
 */
#include "battle/BattleReset.h"

#include "battle/LevelDesignManager.h"
#include "engine/Physics.h"
#include "services/ServicesReset.h"

namespace Quenzo {

void ResetBattleStateForTests() {
    ResetServicesStateForTests();
    engine::Physics::ResetForTests();
    LevelDesignManager::ResetForTests();
}

}  // namespace Quenzo
