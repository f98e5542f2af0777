/*
 * Shows the purchase panel and hands each button press to the action the caller passed in. Opening
 * stores the actions, hides the buttons, activates the panel and starts the card reveals, whose
 * end callbacks bring the buttons back. If a card object is missing, its buttons appear at once,
 * so the player can still go on.
 */
#include "battle/GroupOpenCard.h"

#include <string>

#include "battle/SetShown.h"
#include "engine/GameObject.h"

namespace {

// A copy of the action runs: the action may open the panel again and replace it.
void Run(const std::function<void()>& action) {
    if (auto copy = action) copy();
}

}  // namespace

void GroupOpenCard::Awake() {
    // The listeners hold a handle instead of a plain pointer and look the panel up at each press,
    // so a press after the panel is gone does nothing.
    engine::Handle<GroupOpenCard> self(this);
    auto wire = [&](const engine::Handle<engine::Button>& button, void (*press)(GroupOpenCard&)) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, press] {
                if (GroupOpenCard* panel = self.Get()) press(*panel);
            });
    };
    wire(buttonReRoll, [](GroupOpenCard& p) { p.OnClickReRoll(); });
    wire(buttonClaim, [](GroupOpenCard& p) { p.OnClickClaim(); });
    wire(chooseOneClaim, [](GroupOpenCard& p) { Run(p.onChooseOneClaim); });
    wire(chooseOneAd, [](GroupOpenCard& p) { Run(p.onChooseOneAd); });
    wire(chooseOneUseGold, [](GroupOpenCard& p) { Run(p.onChooseUseGold); });
}

void GroupOpenCard::OnClickClaim() {
    // Hiding comes first because the action may open the panel again; hiding afterwards would
    // close the newly opened one.
    gameObject().SetActive(false);
    Run(onClaimCard);
}

void GroupOpenCard::OpenCard(CharacterClass nextUnitClass, std::function<void()> action) {
    SetShown(groupOneCard, true);
    SetShown(groupChooseOne, false);
    onClaimCard = std::move(action);
    SetShown(buttonClaim, false);
    gameObject().SetActive(true);
    // The callback gets its own copy of the handle, so showing the button does not go through the
    // panel.
    engine::Handle<engine::Button> claim = buttonClaim;
    if (CardUnit* card = cardUnit.Get())
        card->OpenCard(nextUnitClass, CharacterGroupTier::Tier1, [claim] { SetShown(claim, true); });
    else
        SetShown(claim, true);
}

// An assigned text wins over the button's first child. The result is null when there is no gold
// button, no child or no text on that child.
engine::Text* GroupOpenCard::PriceGoldText() const {
    if (engine::Text* text = priceGoldTxt.Get()) return text;
    engine::Button* gold = chooseOneUseGold.Get();
    if (!gold || gold->transform().childCount() == 0) return nullptr;
    return gold->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

void GroupOpenCard::OpenCardChooseOne(CharacterClass nextUnitClass, CharacterClass adUnitClass,
                                      std::function<void()> actionClaim, std::function<void()> actionAd,
                                      std::function<void()> actionGold, CharacterGroupTier adUnitTier,
                                      int64_t priceGold) {
    SetShown(groupOneCard, false);
    SetShown(groupChooseOne, true);
    // Must be read before the move below, which leaves actionGold in an unspecified state.
    const bool goldOffered = static_cast<bool>(actionGold);
    onChooseOneClaim = std::move(actionClaim);
    onChooseOneAd = std::move(actionAd);
    onChooseUseGold = std::move(actionGold);
    // Both the ad and the gold button are hidden, and only one of them is shown again, so the
    // other cannot linger from an earlier opening.
    SetShown(chooseOneClaim, false);
    SetShown(chooseOneAd, false);
    SetShown(chooseOneUseGold, false);
    SetShown(orObj, false);
    gameObject().SetActive(true);

    engine::Handle<engine::GameObject> orShown = orObj;
    engine::Handle<engine::Button> claim = chooseOneClaim;
    auto showClaim = [orShown, claim] {
        SetShown(orShown, true);
        SetShown(claim, true);
    };
    // The two reveals run independently: the second button waits for the second card, whether or
    // not the free card has finished.
    engine::Handle<engine::Button> second = goldOffered ? chooseOneUseGold : chooseOneAd;
    auto showSecond = [second] { SetShown(second, true); };
    if (CardUnit* card = cardUnitClaim.Get())
        card->OpenCard(nextUnitClass, CharacterGroupTier::Tier1, showClaim);
    else
        showClaim();
    if (CardUnit* card = cardUnitAd.Get())
        card->OpenCard(adUnitClass, adUnitTier, showSecond);
    else
        showSecond();
    // The price is written even when gold is not offered, as the button is hidden then. A price of
    // 500 gives "500", a space and the coin sprite tag.
    if (engine::Text* price = PriceGoldText()) price->text = std::to_string(priceGold) + " <sprite=\"coin\" index=0>";
}
