#pragma once
// The card panel of a unit purchase: one card (claimed with its button), or a choice between a
// free Tier1 card and a second card taken with an ad or, when offered, with gold. It only shows:
// the claim button hides the panel and runs the caller's action; the choose-one buttons run the
// caller's actions and leave the panel open (the caller hides it).
//
// Each button appears when the reveal before it ends: the claim button after the one card, "or"
// and the free card's button after the free card, and the ad or gold button after the second card.
#include <cstdint>
#include <functional>

#include "battle/CardUnit.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class GroupOpenCard : public engine::Component {
public:
    engine::Handle<engine::GameObject> groupOneCard;
    engine::Handle<CardUnit> cardUnit;
    engine::Handle<engine::Button> buttonReRoll;
    engine::Handle<engine::Button> buttonClaim;
    std::function<void()> onClaimCard;
    engine::Handle<engine::GameObject> groupChooseOne;
    engine::Handle<CardUnit> cardUnitClaim;
    engine::Handle<CardUnit> cardUnitAd;
    engine::Handle<engine::Button> chooseOneClaim;
    engine::Handle<engine::Button> chooseOneAd;
    engine::Handle<engine::Button> chooseOneUseGold;
    engine::Handle<engine::GameObject> orObj;
    std::function<void()> onChooseOneClaim;
    std::function<void()> onChooseOneAd;
    std::function<void()> onChooseUseGold;
    // When not set: the text of the first child of chooseOneUseGold.
    engine::Handle<engine::Text> priceGoldTxt;

    // Wires the buttons.
    void Awake() override;

    // One card of the class at Tier1; `action` runs when it is claimed.
    void OpenCard(CharacterClass nextUnitClass, std::function<void()> action);
    void OpenCard() { OpenCard(CharacterClass::PunchMan, nullptr); }
    // The free Tier1 card and the second card at adUnitTier; the gold button (with priceGold)
    // instead of the ad button when actionGold is given.
    void OpenCardChooseOne(CharacterClass nextUnitClass, CharacterClass adUnitClass, std::function<void()> actionClaim,
                           std::function<void()> actionAd, std::function<void()> actionGold,
                           CharacterGroupTier adUnitTier, int64_t priceGold);
    // Hides the panel, then runs onClaimCard.
    void OnClickClaim();
    // Does nothing.
    void OnClickReRoll() {}

private:
    engine::Text* PriceGoldText() const;
};
