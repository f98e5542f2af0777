// The battle controller's hooks filled by the A/B application, the fake PvP arena and the talents:
// the A/B step of the start phase and of the remote settings, the opponent's army, and the talent
// ad's cooldown.
#include "battle/ABTestController.h"
#include "battle/FakePvpController.h"
#include "battle/GameController.h"
#include "core/Pool.h"
#include "services/ServicesController.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

void GameController::InitABTest() {
    if (ABTestController* ab = SingleFind<ABTestController>()) ab->InitABTest();
}

void GameController::SetRemoteConfigData() {
    if (ABTestController* ab = SingleFind<ABTestController>()) ab->SetRemoteConfigData();
}

bool GameController::SpawnEnemyFakePvp() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    return FakePvpController::SpawnEnemyFakePvp(game(), *playerSecret);
}

void GameController::ResetTimeWatchAdTalent() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
    const int cooldown = config ? config->watchAdTalentTimeCooldown : 900;
    Quenzo::ServicesController* hub = servicesController();
    Root::ITimeServer* time = hub ? hub->TimeServer() : nullptr;
    const engine::DateTime now = time ? time->GetTimeNowToLocal() : engine::DateTime::Now();
    playerSecret->nextWatchAdTalentTime = now.AddSeconds(static_cast<double>(cooldown));
    timeWatchAdTalentRemaining = cooldown;
}
