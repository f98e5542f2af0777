#pragma once
// Placeholder of the button bar between battles (fight, buy unit, buy with ad, buy land, talents and
// the bottom button group): state only. It keeps what the battle controller sets (button looks,
// price texts, the talent button's text, which button pulses) for tests and tools to read; the
// real bar with its looks and pulses replaces it. Its buttons are real engine buttons, so a press
// reaches the controller's handlers.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class GroupInit : public engine::Component {
public:
    engine::Handle<engine::Button> buttonFight, buttonBuy, buttonShowAdsBuyUnit, buttonUpgradeTalent, buttonBuyLand;
    engine::Handle<engine::GameObject> groupBottomButton;
    // The arena's buttons (enter the selection, back to a normal battle), the groups of the talents
    // and shop buttons (the A/B application shows one of them), and the talent note image.
    engine::Handle<engine::Button> buttonPvP, buttonBackPvP;
    engine::Handle<engine::GameObject> groupTalentButton, groupShopButton;
    engine::Handle<engine::GameObject> imageTalentNote;
    bool isPvpOffline = false;  // the arena buttons' offline look
    // Where the bottom group stands with and without the bottom banner (local positions).
    engine::Vector3 bottomGroupTransformWithBannerAds{0, 150, 0};
    engine::Vector3 bottomGroupTransformNoBannerAds{0, 0, 0};
    std::string textBuyCost, textBuyCostDisable, textBuyLand, textBuyLandDisable;
    std::string buttonUpgradeTalentText;
    bool isTalentInteractable = false;
    bool isBuyUnitEnough = false;  // the buy button's normal look (else not-enough)
    bool isBuyLandEnough = false;
    int fightPulseCount = 0;  // AnimateButtonFight calls

    // "COMING SOON" when the talents are off, "TALENTS" when unlocked, else "UNLOCK Lv20".
    void UpdateButtonTalent(bool isHaveTalent, bool unlock);
    void AnimateButtonFight() { ++fightPulseCount; }
    void EnableButtonBuyUnit(bool isEnoughMoney) { isBuyUnitEnough = isEnoughMoney; }
    void EnableButtonBuyLand(bool enable) { isBuyLandEnough = enable; }
    void SetTextPriceLand(const std::string& text) { textBuyLand = textBuyLandDisable = text; }
};
