#pragma once
// The A/B application's scene component: it holds the variant assets and the arena layout
// switcher, and applies the concluded results, the live variants, the install markers, the remote
// settings, the console's choice and the final override at the battle controller's start, before
// the first level is set up (AbTestApplication). It is the battle side of those rules
// (IAbTestTarget): the battle controller's settings and screens, the camera's ally zoom, the arena
// layout, and the shop's re-layout (a hook that the shop fills).
#include <functional>
#include <memory>

#include "balance/AbTestApplication.h"
#include "balance/IAbTestTarget.h"
#include "core/BaseBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/BonusBossConfig.h"

class AbBattleArea;
class CameraController;
class FormulaController;
class GameController;
namespace Quenzo {
class ServicesController;
}

class ABTestController : public BaseBehaviour, public IAbTestTarget {
public:
    static constexpr const char* USER_AFTER_20200408 = "User_After_20200408";
    static constexpr const char* USER_AFTER_20200506 = "User_After_20200506";

    AbTestAssets assets;  // unlock levels 0 to 2 and the battle timings
    std::shared_ptr<BonusBossConfig> bonusBossConfigNormal;
    std::shared_ptr<BonusBossConfig> bonusBossConfigAllyCantLose;
    engine::Handle<AbBattleArea> abBattleArea;
    // The camera's ally zoom; none in a scene without a camera.
    engine::Handle<CameraController> cameraController;
    // The shop's re-layout for the flags; empty until the shop is in the scene.
    std::function<void()> shopReLayout;

    engine::Handle<Quenzo::ServicesController> servicesController;
    engine::Handle<GameController> gameController;
    engine::Handle<FormulaController> formulaController;
    int currentAbValue() const { return m_Application ? m_Application->currentAbValue : 0; }

    // Finds the battle controller, the formulas and the hub, then applies the rules.
    void InitABTest();
    // The remote settings again.
    void SetRemoteConfigData();
    // 13 for 1, 17 for 2, 15 otherwise.
    static int getBarSpeedByABValue(int abValue) { return abValue == 1 ? 13 : abValue == 2 ? 17 : 15; }

    // ---- IAbTestTarget
    float FullAdsDelayTime() override;
    void SetFullAdsDelayTime(float seconds) override;
    void SetBonusBossConfigAllyCantLose() override;
    void SetupGameOverAbButton(bool isHaveNoThank) override;
    void ResetHoldFight() override;
    void SetLevelProgressBar(bool isHaveLevelProgressBar) override;
    void ShowTalentButton(bool isHaveTalents) override;
    // Saves the camera's first ally offset once; with Game::cameraAllyOnly the second offset and a
    // zoom bound of 5, otherwise the saved offset and 10.
    void SetupCameraABTest() override;
    void SetAbBattleArea(int value) override;
    void ShopReLayout() override;
    void SetPopUpRateUsFromRemoteConfig() override;
    void InitLevel(int level) override;

private:
    std::shared_ptr<AbTestApplication> m_Application;
    engine::Vector3 m_MainCamOffsetZoomAllyTemp{0, 0, 0};  // (0, 0, 0): not saved yet
};
