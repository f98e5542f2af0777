#pragma once
// Placeholder of the game-over screen: state only. It keeps what the battle flow and the wheel set
// (the result shown with its ratio, the multiplier panel, whether the multiplier and next buttons
// show and take touches, the multiplier label) for tests and tools to read. Its multiplier and
// next buttons are real engine buttons wired to onClickShowAdX3 and onClickNext. The real screen
// with its banners, texts and tweens replaces it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class GroupGameOver : public engine::Component {
public:
    engine::Handle<engine::Button> buttonShowAdsX3;
    engine::Handle<engine::Button> gameOverButtonNext;
    engine::Handle<engine::GameObject> multiplierObj;  // the wheel's panel
    std::function<void()> onClickShowAdX3;             // set by the battle controller
    std::function<void()> onClickNext;

    // ---- state
    bool isButtonClickActive = true;  // the buttons' canvas group takes touches
    bool isWin = false;
    bool isBonusLevel = false;
    float percentageUnit = 0.0f;
    int effectShowCount = 0;
    int afterSlotMachineCount = 0;
    bool isHaveNoThank = false;
    int multiplier = 0;         // the label "x<n>" of the multiplier buttons; 0 for none
    std::string multiplierText;
    bool isBgCleared = false;
    std::string resultText;  // the banner's text of the last result

    // Texts of a bonus level (scene values), one drawn at random.
    std::vector<std::string> TextWinBonus{"BONUS CLEARED!"};
    std::vector<std::string> TextLoseBonus{"BONUS OVER!"};

    // The text set by Game's gameOverTextVersion (2 trash, 1 polite, else normal), in bands by
    // their lower edge `condition` per side.
    void SetupABTestTextGameOver();
    // A text of the band of percentage x 100 (the band whose lower edge is the greatest at or
    // below it), drawn uniformly among the band's rows. Below the lowest edge, or for a NaN share,
    // the lowest band; "" for a side without texts.
    std::string GetTextByPercentage(bool isWin, float percentage) const;

    void Awake() override;

    // The banners, the multiplier panel and both buttons hidden (start of a game over).
    void HideGameOverEffect(bool isWin);
    // The result: the banner of a win, a loss or a bonus level, with the survivors' share.
    void ShowEffectGameOver(bool isWin, bool isBonusLevel, float percentageUnit);
    void ActiveButtonClick(bool isActive) { isButtonClickActive = isActive; }
    // After the wheel: the multiplier button and the next button show; multiplier 0 sets no label.
    void ShowAfterSlotMachine(bool isNoThank, int multiplier);
    void HideButtonShowAdX3(bool isHide);
    // The no-thanks layout of the A/B application.
    void SetupAbButton(bool isHaveNoThankButton) { isHaveNoThank = isHaveNoThankButton; }
    void ClearBG() { isBgCleared = true; }

    bool IsShown(const engine::Handle<engine::Button>& button) const;

private:
    std::map<float, std::vector<std::string>> m_WinTexts, m_LoseTexts;  // by lower edge, ascending
};
