/*
 * Carries A/B decisions into the running battle scene. InitABTest finds the scene objects and
 * creates the application, which receives this component as its target and reaches the scene
 * through the overrides below. Those overrides look up their object through a handle on each call
 * and skip the work when it is null, so a scene lacking a screen or a camera still takes the other
 * settings. Until gameController is set, the calls that go through it change nothing and the delay
 * reads 0.
 */
#include "battle/ABTestController.h"

#include "balance/FormulaController.h"
#include "battle/AbBattleArea.h"
#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "core/CheatCode.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/ModuleController.h"
#include "services/ServicesController.h"
#include "state/Game.h"

// The handles are filled before the application is created and run, because its rules come back
// through the overrides, which need gameController. A further call replaces the application with a
// new one.
void ABTestController::InitABTest() {
    gameController = Controllers::Get<GameController>();
    formulaController = SingleFind<FormulaController>();
    Quenzo::ServicesController* hub = SingleFind<Quenzo::ServicesController>();
    // The hub found in the scene wins; the static instance is used only when the search finds
    // none.
    servicesController = hub ? hub : Quenzo::ServicesController::s_Instance;
    m_Application = std::make_shared<AbTestApplication>(*this, assets);
    m_Application->InitABTest(servicesController.Get(), QuenzoModules::ModuleController::CheatCodeAs<QuenzoModules::CheatCode>());
}

void ABTestController::SetRemoteConfigData() {
    if (m_Application) m_Application->SetRemoteConfigData();
}

float ABTestController::FullAdsDelayTime() {
    GameController* gc = gameController.Get();
    return gc ? gc->fullAdsDelayTime : 0.0f;
}

void ABTestController::SetFullAdsDelayTime(float seconds) {
    if (GameController* gc = gameController.Get()) gc->fullAdsDelayTime = seconds;
}

void ABTestController::SetBonusBossConfigAllyCantLose() {
    if (GameController* gc = gameController.Get()) gc->bonusBossConfig = bonusBossConfigAllyCantLose;
}

void ABTestController::SetupGameOverAbButton(bool isHaveNoThank) {
    GameController* gc = gameController.Get();
    if (GroupGameOver* screen = gc ? gc->groupGameOver.Get() : nullptr) screen->SetupAbButton(isHaveNoThank);
}

void ABTestController::ResetHoldFight() {
    if (GameController* gc = gameController.Get()) gc->ResetHoldFight();
}

void ABTestController::SetLevelProgressBar(bool isHaveLevelProgressBar) {
    GameController* gc = gameController.Get();
    if (!gc) return;
    BattleStatusBarNew* newBar = gc->battleBarNew.Get();
    if (newBar) newBar->gameObject().SetActive(isHaveLevelProgressBar);
    if (engine::Text* level = gc->textLevel.Get()) level->gameObject().SetActive(!isHaveLevelProgressBar);
    // The old bar follows the new bar's resulting state, not the flag. With the flag true and no
    // new bar, the level text is hidden but the old bar is shown, so a bar remains.
    if (BattleStatusBar* oldBar = gc->battlebar.Get())
        oldBar->gameObject().SetActive(!(newBar && newBar->gameObject().activeSelf()));
}

void ABTestController::ShowTalentButton(bool isHaveTalents) {
    GameController* gc = gameController.Get();
    GroupInit* init = gc ? gc->groupInit.Get() : nullptr;
    if (!init) return;
    if (engine::GameObject* g = init->groupTalentButton.Get()) g->SetActive(isHaveTalents);
    if (engine::GameObject* g = init->groupShopButton.Get()) g->SetActive(!isHaveTalents);
}

void ABTestController::SetupCameraABTest() {
    CameraController* camera = cameraController.Get();
    if (!camera) return;
    // The offset must be saved before the branch below overwrites it. A second call finds a saved
    // value and keeps it, so switching cameraAllyOnly off again restores the first offset rather
    // than mainCamOffsetZoomAlly2.
    if (m_MainCamOffsetZoomAllyTemp == engine::Vector3{0, 0, 0}) m_MainCamOffsetZoomAllyTemp = camera->mainCamOffsetZoomAlly;
    if (Quenzo::Pool::Get<Quenzo::Game>()->cameraAllyOnly) {
        camera->mainCamOffsetZoomAlly = camera->mainCamOffsetZoomAlly2;
        camera->minZoomAlly = 5.0f;
    } else {
        camera->mainCamOffsetZoomAlly = m_MainCamOffsetZoomAllyTemp;
        camera->minZoomAlly = 10.0f;
    }
}

void ABTestController::SetAbBattleArea(int value) {
    if (AbBattleArea* area = abBattleArea.Get()) area->SetAb(value);
}

void ABTestController::ShopReLayout() {
    if (shopReLayout) shopReLayout();
}

void ABTestController::SetPopUpRateUsFromRemoteConfig() {
    if (GameController* gc = gameController.Get()) gc->SetPopUpRateUsFromRemoteConfig();
}

void ABTestController::InitLevel(int level) {
    if (GameController* gc = gameController.Get()) gc->InitLevel(level);
}
