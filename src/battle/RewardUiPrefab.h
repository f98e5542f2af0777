#pragma once
// The card and coin interface of the scene, built under a UI parent (a canvas object): the card
// panel of the unit purchase, the three-card reward popups, the coin burst toward the money
// counter, the toast and the controller of interface coin texts. Everything starts hidden except
// the effect controller's own object. Layout values (positions and sizes, in canvas units) and the
// sprite names are ours.
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

class CardUnit;
class DailyGift;
class EffectCoinClaim;
class EffectController;
class EffectCoinUI;
class EffectToast;
class GroupOpenCard;

class RewardUiPrefab {
public:
    static constexpr int kCoinImages = 10;  // the coins of one burst at most

    // One card or the choose-one pair, with their buttons (the gold button's label is its price).
    static GroupOpenCard* BuildOpenCard(engine::GameObject* parent);
    // The normal, bonus and VIP reward cards with their claim, video, VIP claim and close buttons.
    static DailyGift* BuildRewardPopup(const char* name, engine::GameObject* parent);
    // kCoinImages coins flying to `counter`, counting `money` up.
    static EffectCoinClaim* BuildCoinBurst(engine::GameObject* parent, engine::GameObject* counter, engine::Text* money);
    static EffectToast* BuildToast(engine::GameObject* parent);
    // The controller with one interface coin text under it, first (the verdict text of the strength
    // bar and the dispatch, which the battle controller finds there), and its text template.
    static EffectController* BuildEffectController(engine::GameObject* parent);

    static CardUnit* BuildCardUnit(const char* name, engine::GameObject* parent, engine::Vector2 position);
};
