/*
 * Builds the reward interface in code from a few small helpers: Rect makes a placed object,
 * Picture and Label add an image or a text to it, and ButtonWithLabel combines them. Each public
 * builder creates a root, adds its main component, and stores the created parts in that
 * component's fields. The roots of panels, popups and toasts are switched off at the end, once
 * their parts are in place. Positions are relative to the parent, so moving a root moves
 * everything below it.
 */
#include "battle/RewardUiPrefab.h"

#include <string>

#include "battle/CardDailyGift.h"
#include "battle/CardUnit.h"
#include "battle/DailyGift.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinUI.h"
#include "battle/EffectController.h"
#include "battle/EffectToast.h"
#include "battle/GroupOpenCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/CharacterClass.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// The base of the other helpers: size and position are set here, so the callers add only
// components and children.
GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto& r = engine::RectTransform::Of(*g);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return g;
}

// Returns the object rather than the image, so it can serve as a parent; callers that need the
// image fetch it back.
GameObject* Picture(const char* name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 size) {
    GameObject* g = Rect(name, parent, position, size);
    g->AddComponent<engine::Image>()->sprite = sprite;
    return g;
}

// The box is 400 by 80 whatever the font size or text, with the text centred in it. It returns the
// text component, so callers that store the object go through gameObject().
engine::Text* Label(const char* name, GameObject* parent, Vector2 position, int fontSize, const std::string& text = "") {
    GameObject* g = Rect(name, parent, position, {400.0f, 80.0f});
    auto* t = g->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->text = text;
    return t;
}

// A button with its label as its first child.
engine::Button* ButtonWithLabel(const char* name, GameObject* parent, Vector2 position, const std::string& label) {
    GameObject* g = Picture(name, parent, "button", position, {300.0f, 110.0f});
    // Picture has already added the image, so it is fetched here to be tinted, not added again.
    g->GetComponent<engine::Image>()->color = {0.16f, 0.62f, 0.36f};
    auto* b = g->AddComponent<engine::Button>();
    Label("Label", g, {0.0f, 0.0f}, 44, label);
    return b;
}

// The art of every unit class, indexed by class value.
template <class Card>
void AddClassArt(Card& card, GameObject* face) {
    // Class values 0 to 8 are added in order, so entry i is the art of class i; skipping or
    // reordering one would shift the art of those after it. The pictures share one place and size.
    for (int i = 0; i < 9; ++i) {
        const std::string name = CharacterClasses::Name(static_cast<CharacterClass>(i));
        // The joined name is a temporary that lives until the end of this statement, so its
        // c_str() stays valid during the call.
        card.listUnitCard.push_back(Picture(("Art" + name).c_str(), face, "card_" + name, {0.0f, 40.0f}, {260.0f, 260.0f}));
    }
}

// The art, coins, gems, stars and texts hang under the front face and so show only while it is
// active. The shadow, light and back belong to the root and are independent of it.
CardDailyGift* BuildGiftCard(const char* name, GameObject* parent) {
    GameObject* root = Rect(name, parent, {0.0f, 0.0f}, {420.0f, 560.0f});
    auto* card = root->AddComponent<CardDailyGift>();
    card->cardRect = &engine::RectTransform::Of(*root);
    card->shadow = Picture("Shadow", root, "card_shadow", {8.0f, -8.0f}, {420.0f, 560.0f});
    // 100 units larger than the card in both directions, so it reaches 50 past each edge.
    card->light = Picture("Light", root, "card_light", {0.0f, 0.0f}, {520.0f, 660.0f});
    card->faceDown = Picture("FaceDown", root, "card_back", {0.0f, 0.0f}, {420.0f, 560.0f});
    GameObject* face = Picture("FaceUp", root, "card_front", {0.0f, 0.0f}, {420.0f, 560.0f});
    card->faceUp = face;
    AddClassArt(*card, face);
    // An empty holder for the coin and treasure pictures, which lie on the same spot; switching it
    // off hides both. The gem parent below is itself the picture.
    card->coinParent = Rect("CoinParent", face, {0.0f, 40.0f}, {260.0f, 260.0f});
    card->coin = Picture("Coin", card->coinParent.Get(), "coin_pile", {0.0f, 0.0f}, {260.0f, 260.0f});
    card->treasure = Picture("Treasure", card->coinParent.Get(), "treasure", {0.0f, 0.0f}, {260.0f, 260.0f});
    card->gemParent = Picture("GemParent", face, "gem_pile", {0.0f, 40.0f}, {260.0f, 260.0f});
    GameObject* stars = Rect("Stars", face, {0.0f, 230.0f}, {400.0f, 60.0f});
    for (int i = 0; i < 5; ++i) {
        // Slots are 70 apart and 60 wide, leaving gaps of 10: x runs from -140 for the first
        // through 0 for the third to 140 for the fifth.
        GameObject* slot = Rect(("Star" + std::to_string(i)).c_str(), stars, {-140.0f + 70.0f * i, 0.0f}, {60.0f, 60.0f});
        // Every slot holds all three styles on top of each other, in the order gold, silver, red.
        for (const char* style : {"star_gold", "star_silver", "star_red"}) Picture(style, slot, style, {0.0f, 0.0f}, {60.0f, 60.0f});
    }
    card->star = stars;
    card->textClassName = Label("Name", face, {0.0f, -140.0f}, 48);
    card->textClassDescription = Label("Description", face, {0.0f, -210.0f}, 30);
    // Called after both faces and all the parts are assigned, so the card starts from a complete
    // set of fields.
    card->SetFaceUp(false);
    root->SetActive(false);
    return card;
}

}  // namespace

// A simpler card than the gift card: one star picture instead of five slots, and no shadow, light,
// coins or gems. Its root stays active, so it appears as soon as its parent does; in BuildOpenCard
// the panel's root keeps it hidden.
CardUnit* RewardUiPrefab::BuildCardUnit(const char* name, GameObject* parent, Vector2 position) {
    GameObject* root = Rect(name, parent, position, {420.0f, 560.0f});
    auto* card = root->AddComponent<CardUnit>();
    card->faceDown = Picture("FaceDown", root, "card_back", {0.0f, 0.0f}, {420.0f, 560.0f});
    GameObject* face = Picture("FaceUp", root, "card_front", {0.0f, 0.0f}, {420.0f, 560.0f});
    card->faceUp = face;
    AddClassArt(*card, face);
    card->star = Picture("Star", face, "star_gold", {0.0f, 230.0f}, {60.0f, 60.0f});
    card->textClassName = Label("Name", face, {0.0f, -140.0f}, 48);
    card->textClassDescription = Label("Description", face, {0.0f, -210.0f}, 30);
    card->SetFaceUp(false);
    return card;
}

// Both groups fill the panel and are left active under the hidden root, so showing the root alone
// would show the single card and the pair together.
GroupOpenCard* RewardUiPrefab::BuildOpenCard(GameObject* parent) {
    GameObject* root = Rect("GroupOpenCard", parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto* panel = root->AddComponent<GroupOpenCard>();
    GameObject* one = Rect("GroupOneCard", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    panel->groupOneCard = one;
    panel->cardUnit = BuildCardUnit("CardUnit", one, {0.0f, 150.0f});
    panel->buttonClaim = ButtonWithLabel("ButtonClaim", one, {0.0f, -300.0f}, "Claim");
    panel->buttonReRoll = ButtonWithLabel("ButtonReRoll", one, {0.0f, -450.0f}, "Re-roll");
    // Switched off by itself as well, so showing the panel does not bring it up.
    panel->buttonReRoll->gameObject().SetActive(false);

    GameObject* choose = Rect("GroupChooseOne", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    panel->groupChooseOne = choose;
    panel->cardUnitClaim = BuildCardUnit("CardUnitClaim", choose, {-260.0f, 150.0f});
    panel->cardUnitAd = BuildCardUnit("CardUnitAd", choose, {260.0f, 150.0f});
    panel->chooseOneClaim = ButtonWithLabel("ChooseOneClaim", choose, {-260.0f, -300.0f}, "Claim");
    panel->chooseOneAd = ButtonWithLabel("ChooseOneAd", choose, {260.0f, -300.0f}, "Watch");
    // Lies exactly over chooseOneAd, with the same position and size, and starts with an empty
    // label.
    panel->chooseOneUseGold = ButtonWithLabel("ChooseOneUseGold", choose, {260.0f, -300.0f}, "");
    panel->orObj = &Label("Or", choose, {0.0f, -300.0f}, 40, "or")->gameObject();
    root->SetActive(false);
    return panel;
}

// The three cards are built at the same central position, and so are the two titles at theirs. The
// normal claim and video buttons stand 260 to either side, while the VIP claim takes the middle,
// where the "or" text also lies.
DailyGift* RewardUiPrefab::BuildRewardPopup(const char* name, GameObject* parent) {
    GameObject* root = Rect(name, parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Black at alpha 0.7 over the popup's whole 1080 by 1920 area.
    Picture("Dim", root, "", {0.0f, 0.0f}, {1080.0f, 1920.0f})->GetComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
    auto* popup = root->AddComponent<DailyGift>();
    popup->m_NormalTitle = &Label("NormalTitle", root, {0.0f, 700.0f}, 64, "Reward")->gameObject();
    popup->m_VipTitle = &Label("VipTitle", root, {0.0f, 700.0f}, 64, "VIP Reward")->gameObject();
    popup->normalCard = BuildGiftCard("NormalCard", root);
    popup->bonusCard = BuildGiftCard("BonusCard", root);
    popup->vipCard = BuildGiftCard("VipCard", root);
    popup->claimBtn = ButtonWithLabel("ClaimBtn", root, {-260.0f, -300.0f}, "Claim");
    popup->watchVideoBtn = ButtonWithLabel("WatchVideoBtn", root, {260.0f, -300.0f}, "Watch");
    popup->claimBtnVip = ButtonWithLabel("ClaimBtnVip", root, {0.0f, -300.0f}, "Claim");
    popup->closeBtn = ButtonWithLabel("CloseBtn", root, {440.0f, 800.0f}, "X");
    popup->m_OrTxt = &Label("Or", root, {0.0f, -300.0f}, 40, "or")->gameObject();
    root->SetActive(false);
    return popup;
}

// The counter and the money text belong to the caller and are only referenced here; the coins are
// the burst's own children.
EffectCoinClaim* RewardUiPrefab::BuildCoinBurst(GameObject* parent, GameObject* counter, engine::Text* money) {
    GameObject* root = Rect("EffectCoinClaim", parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto* burst = root->AddComponent<EffectCoinClaim>();
    GameObject* coins = Rect("EffectCoins", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    burst->EffectCoins = coins;
    for (int i = 0; i < kCoinImages; ++i) {
        GameObject* coin = Picture(("Coin" + std::to_string(i)).c_str(), coins, "coin", {0.0f, 0.0f}, {80.0f, 80.0f});
        // Rect transforms are stored instead of objects, so the coins can be moved directly.
        burst->effectCoins.push_back(&engine::RectTransform::Of(*coin));
        coin->SetActive(false);
    }
    burst->coinDes = counter;
    burst->mainMoney = money;
    // The coins are hidden one by one and again through their group, so one shows only when both
    // it and the group are active. The burst's root stays active.
    coins->SetActive(false);
    return burst;
}

// The background picture is itself the root, so hiding it hides the text too.
EffectToast* RewardUiPrefab::BuildToast(GameObject* parent) {
    GameObject* root = Picture("EffectToast", parent, "toast", {0.0f, 300.0f}, {800.0f, 120.0f});
    auto* toast = root->AddComponent<EffectToast>();
    toast->toastText = Label("Text", root, {0.0f, 0.0f}, 44);
    root->SetActive(false);
    return toast;
}

namespace {

// Used for both the verdict text and the template, so the two have the same layout. The text
// starts empty, with the coin's centre 150 to the left of the text's centre.
EffectCoinUI* BuildCoinText(const char* name, GameObject* parent) {
    GameObject* root = Rect(name, parent, {0.0f, 0.0f}, {400.0f, 120.0f});
    auto* effect = root->AddComponent<EffectCoinUI>();
    effect->tmpText = Label("Text", root, {0.0f, 0.0f}, 100);
    effect->coinImage = Picture("Coin", root, "coin", {-150.0f, 0.0f}, {80.0f, 80.0f})->GetComponent<engine::Image>();
    root->SetActive(false);
    return effect;
}

}  // namespace

EffectController* RewardUiPrefab::BuildEffectController(GameObject* parent) {
    GameObject* root = Rect("EffectController", parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto* controller = root->AddComponent<EffectController>();
    // The verdict text first: the battle controller takes the first coin text below the controller.
    BuildCoinText("EffectStrengthBar", root);
    // Only this one is kept in a field; built in the other order, the template would be the first
    // coin text found below the controller.
    controller->effectCoinTemplate = BuildCoinText("EffectCoinTemplate", root);
    return controller;
}
