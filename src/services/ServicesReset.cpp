/*
 * Returns process-wide state to its test starting point by running the process reset and then the
 * static ResetForTests of each owner in turn. It keeps no state of its own, so a new owner of
 * static state needs a call here or its values carry over into the next test.
 */
#include "services/ServicesReset.h"

#include "core/ProcessReset.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "engine/WebRequest.h"
#include "services/DataController.h"
#include "services/DatabaseRestClient.h"
#include "services/ModuleController.h"
#include "services/SecurityPlayerPrefs.h"
#include "services/ServicesController.h"
#include "state/BattlePassData.h"
#include "state/Game.h"

namespace Quenzo {

void ResetServicesStateForTests() {
    ResetProcessStateForTests();
    Game::ResetForTests();
    BattlePassData::ResetForTests();
    ServicesController::ResetForTests();
    DataController::ResetForTests();
    QuenzoModules::ModuleController::ResetForTests();
    Root::SecurityPlayerPrefs::ResetForTests();
    RemoteDatabaseRest::DatabaseRestClient::ResetForTests();
    engine::WebRequest::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::WallClock::ResetForTests();
}

}  // namespace Quenzo
