#pragma once
// What the A/B application changes outside the game state record and the main configuration: the
// battle controller's settings and screens, the camera, the arena layout and the shop. The A/B
// controller of the scene implements it; rules that apply results call it.
class IAbTestTarget {
public:
    virtual ~IAbTestTarget() = default;

    // The battle controller's gap between interstitials, in seconds.
    virtual float FullAdsDelayTime() = 0;
    virtual void SetFullAdsDelayTime(float seconds) = 0;
    // The battle controller's bonus-boss settings become the "allies cannot lose" variant.
    virtual void SetBonusBossConfigAllyCantLose() = 0;
    // The game-over screen's no-thanks button layout.
    virtual void SetupGameOverAbButton(bool isHaveNoThank) = 0;
    // The battle controller's hold-fight reset, and its level bar: the new bar shown with the
    // flag, the level text and the old bar without it.
    virtual void ResetHoldFight() = 0;
    virtual void SetLevelProgressBar(bool isHaveLevelProgressBar) = 0;
    // The pre-fight bar shows the talents button's group with the flag, the shop's without it.
    virtual void ShowTalentButton(bool isHaveTalents) = 0;
    // The camera's ally zoom follows Game::cameraAllyOnly.
    virtual void SetupCameraABTest() = 0;
    // The arena layout variant.
    virtual void SetAbBattleArea(int value) = 0;
    // The shop lays itself out again for the flags.
    virtual void ShopReLayout() = 0;
    // The battle controller re-reads the rating-prompt type.
    virtual void SetPopUpRateUsFromRemoteConfig() = 0;
    // The battle controller sets up a level.
    virtual void InitLevel(int level) = 0;
};
