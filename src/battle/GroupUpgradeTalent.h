#pragma once
// The talent panel: the grid of talent cells with their levels, the buy button priced by the
// talent-price formula, the free upgrade by rewarded ad with its cooldown, the card that reveals
// the raised talent, and a tooltip per cell. The talents button of the pre-fight bar opens it.
//
// Closed -> Show -> open; an upgrade opens the reveal on top, whose claim button shows once the card
// has opened; closing the reveal refreshes the grid; the close button closes the panel. The ad
// button follows the battle controller's cooldown every second, open or not.
//
// An upgrade is sold only when some talent can be drawn: the buy press charges nothing and the ad
// is not shown otherwise, and the panel then shows as at its maximum.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/TalentType.h"

class CardTalent;
class GameController;
class TalentItemUI;
class Tooltip;
class UpgradeTalentController;

class GroupUpgradeTalent : public BaseBehaviour {
public:
    engine::Handle<engine::Button> buttonClose, buttonBuy, buttonWatchAd;
    engine::Handle<engine::Image> buttonBuyNormal, buttonBuyNotEnough, buttonWatchAdNormal, buttonWatchAdCooldown;
    engine::Handle<engine::Text> buttonBuyText, buttonBuyTextDisable, buttonWatchAdText, buttonWatchAdTextDisable;
    engine::Handle<engine::Text> upgradeCountText, upgradeMaxText;
    engine::Handle<engine::GameObject> groupOpenCardTalent;  // the reveal view
    engine::Handle<CardTalent> cardTalent;
    engine::Handle<engine::Button> buttonClaimTalentCard;
    engine::Handle<Tooltip> talentTooltip;
    engine::Handle<engine::GameObject> gridLayoutGroup;  // holds the cells

    // When created: the buttons and the cells' taps are wired.
    void Awake() override;

    void Show();
    void Hide();
    void UpdateTalentItems();
    void ClickUpgradeTalent();
    TalentType UpgradeRandomTalent();
    void ClickWatchAd();
    void EnableButtonBuy(bool isEnoughMoney);
    void EnableButtonWatchAd(int64_t timeRemaining);
    // The buy button's price: with a coin mark on the normal look, plain on the other.
    void SetBuyPrice(const std::string& price);
    void OnClickTalent(TalentItemUI& cell);
    void CloseReveal();

    // The cell of a talent in the grid, or null.
    TalentItemUI* Cell(TalentType talentType);
    // "mm:ss" of a remaining time in seconds (minutes beyond 59 as they come).
    static std::string CooldownText(int64_t seconds);

private:
    const std::vector<TalentItemUI*>& Cells();
    UpgradeTalentController* Talents();
    GameController* Battle();
    // Whether an upgrade can be sold now: not at the maximum and some talent drawable.
    bool CanUpgrade();

    std::vector<TalentItemUI*> m_Cells;
    bool m_CellsBuilt = false;
};
