#pragma once
// The game-over screen: the blur, the win, loss and bonus banners with the result text drawn from
// the configured text set by the battle's result share, the win, loss and bonus objects and
// backgrounds, the multiplier panel (the wheel), the multiplier ad buttons and the next or
// no-thanks button in one of two layouts (the A/B application picks one).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/GroupGameOverWinLose.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class GroupGameOver : public engine::Component {
public:
    engine::Handle<engine::GameObject> buttonLayoutGroupOld, buttonLayoutGroupNew;
    // The multiplier ad button and the next button of the layout in force (see SetupAbButton).
    engine::Handle<engine::Button> buttonShowAdsX3, buttonShowAdsX3New;
    engine::Handle<engine::Image> imageBlur;
    engine::Handle<GroupGameOverWinLose> gameOverWin, gameOverLose, gameOverBonus;
    engine::Handle<engine::Button> gameOverButtonNext, gameOverButtonNextNew, gameOverButtonNoThanks;
    std::function<void()> onClickShowAdX3;  // set by the battle controller
    std::function<void()> onClickNext;
    engine::Handle<engine::GameObject> multiplierObj;    // the wheel's panel
    engine::Handle<engine::GameObject> multiplyScroller;  // the wheel's list
    std::vector<engine::Handle<engine::GameObject>> winObjs, bonusObjs, loseObjs;
    engine::Handle<engine::GameObject> winBG, loseBG;
    engine::Handle<engine::CanvasGroup> groupBtns;
    float m_TimeDelayShowNoThank = 2.0f;  // seconds before the no-thanks button shows

    // The texts of a bonus level, one drawn at random.
    static const std::vector<std::string> TextWinBonus;
    static const std::vector<std::string> TextLoseBonus;

    // The text set by Game's gameOverTextVersion (2 trash, 1 polite, else normal), in bands by
    // their lower edge `condition` per side.
    void SetupABTestTextGameOver();
    // A text of the band of percentage x 100 (the band whose lower edge is the greatest at or
    // below it), drawn uniformly among the band's rows. Below the lowest edge, or for a NaN share,
    // the lowest band; "" for a side without texts.
    std::string GetTextByPercentage(bool isWin, float percentage) const;

    void Awake() override;
    void OnDestroy() override;

    // The old layout, or with isNoThank the new one, whose multiplier and no-thanks buttons the
    // fields buttonShowAdsX3 and gameOverButtonNext then point to.
    void SetupAbButton(bool isNoThank);
    void SetUpNothank() {}
    // Start of a game over: banners, multiplier panel and buttons hidden; the blur fades in.
    void HideGameOverEffect(bool isWin);
    // The result: the banner of a win, a loss or a bonus level with its text, the objects and
    // background of the result, and the multiplier panel growing in.
    void ShowEffectGameOver(bool isWin, bool isBonusLevel, float percentageUnit);
    // After the wheel: the multiplier button shows (the new one pulses) and the next button, at once
    // or, with isNoThank, after m_TimeDelayShowNoThank; multiplier 0 sets no label.
    void ShowAfterSlotMachine(bool isNoThank, int multiplier);
    void HideButtonShowAdX3(bool isHide);
    void ActiveButtonClick(bool isActive);
    void ClearBG();

    bool IsShown(const engine::Handle<engine::Button>& button) const;
    // The banner of the last result (null before one).
    GroupGameOverWinLose* ShownBanner() const;

private:
    void ShowNoThank();

    engine::Handle<engine::Button> m_TempButtonShowAdsX3, m_TempButtonNext;
    bool m_HasTempButtons = false;
    engine::Tween m_TweenButtonShowAd, m_TweenBlur, m_TweenMultiplier;
    engine::Vector2 m_MultiplierOriginalSize{};
    bool m_HasMultiplierSize = false;
    uint64_t m_PendingNoThank = 0;
    std::map<float, std::vector<std::string>> m_DictTextWin, m_DictTextLose;  // by lower edge, ascending
};
