/*
 * Creates the battle's interface as a tree of objects and stores handles to its parts in the
 * screen components and in the GameController. Small helpers make a placed image, text or button;
 * a function per screen combines them, and Build gathers the screens under one scaled canvas and
 * fills the controller's fields. Alternative looks are built up front, often on the same spot with
 * some of them inactive, so a state can change by switching objects instead of laying them out
 * again. A parent must have its size before its labels and faces are made, because those helpers
 * read it.
 */
#include "battle/BattleScreens.h"

#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CircleStage.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinUI.h"
#include "battle/EffectController.h"
#include "battle/EffectToast.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupGameOverWinLose.h"
#include "battle/GroupInit.h"
#include "battle/GroupOpenCard.h"
#include "battle/GroupPopupRating.h"
#include "battle/GroupReviveUnit.h"
#include "battle/GroupUnitCount.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/RewardUiPrefab.h"
#include "battle/SceneUi.h"
#include "battle/TalentPanelScene.h"
#include "core/Confetti.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using SceneUi::Group;
using SceneUi::MakeButton;
using SceneUi::MakeText;
using SceneUi::Panel;

namespace {

const Color kWhite{1, 1, 1};
const Color kGrey{0.55f, 0.55f, 0.58f};
// Text colour of the faces and signs that stand for a purchase that cannot be made now.
const Color kDisabledText{0.85f, 0.85f, 0.85f};

// Positions are relative to the parent and add up down the tree: the revive title at (0, 270) in a
// panel at (0, 80) ends up at y 350 on the canvas.
void Place(GameObject* g, Vector2 at, Vector2 size) {
    engine::RectTransform& r = engine::RectTransform::Of(*g);
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
}

// A decoration: an image that takes no touches (the button under it does).
engine::Image* Box(const char* name, GameObject* parent, Vector2 size, Color colour, Vector2 at = {0, 0},
                   const char* sprite = "") {
    GameObject* g = Panel(name, parent);
    Place(g, at, size);
    auto* image = g->AddComponent<engine::Image>();
    image->color = colour;
    image->sprite = sprite;
    // Off by default so that a picture laid over a button does not swallow its presses. The
    // full-screen blur and dim images turn it on again, since they have to stop touches.
    image->raycastTarget = false;
    return image;
}

// Makes a bold, centred text that takes no touches. Without a size (x of 0) it takes the parent's
// sizeDelta, so a button's label covers the whole button, provided the button was placed first.
engine::Text* Label(const char* name, GameObject* parent, const std::string& text, int fontSize, Vector2 at = {0, 0},
                    Vector2 size = {0, 0}, Color colour = kWhite) {
    engine::Text* t = MakeText(name, parent);
    t->text = text;
    t->fontSize = fontSize;
    t->fontStyle = engine::Text::FontStyle::Bold;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = colour;
    t->raycastTarget = false;
    const engine::RectTransform& p = engine::RectTransform::Of(*parent);
    Place(&t->gameObject(), at, size.x > 0 ? size : p.sizeDelta());
    return t;
}

// A button at `at` of `size` whose own image is `colour` with the sprite "button".
engine::Button* Button(const char* name, GameObject* parent, Vector2 at, Vector2 size, Color colour) {
    engine::Button* b = MakeButton(name, parent);
    // The size is set here, before any label or face is added, because Label and Face take their
    // own size from the button.
    Place(&b->gameObject(), at, size);
    if (auto* image = b->gameObject().GetComponent<engine::Image>()) {
        image->color = colour;
        image->sprite = "button";
    }
    return b;
}

// A button with a plain label.
engine::Button* LabelledButton(const char* name, GameObject* parent, Vector2 at, Vector2 size, Color colour,
                               const std::string& text, int fontSize) {
    // The label is given no size of its own, so it fills the button: on the 320 x 170 fight button
    // the text is centred in 320 x 170.
    engine::Button* b = Button(name, parent, at, size, colour);
    Label("Label", &b->gameObject(), text, fontSize);
    return b;
}

// A look of a button: a full-size coloured face with a title and, when asked, a price text.
GameObject* Face(const char* name, GameObject* button, Color colour, const std::string& title,
                 engine::Handle<engine::Text>* price = nullptr, Color textColour = kWhite) {
    // Read from the button, which must already be placed. The face then covers it exactly and
    // hides the button's own image.
    const Vector2 size = engine::RectTransform::Of(*button).sizeDelta();
    engine::Image* face = Box(name, button, size, colour, {0, 0}, "button");
    GameObject* g = &face->gameObject();
    // Without a price handle the face is just a centred title. With one, the title moves to the
    // upper part and a coin and price go below, and the price text is handed back through the
    // pointer.
    if (!price) {
        Label("Title", g, title, 52, {0, 0}, size, textColour);
        return g;
    }
    // The offsets are shares of the button's size. For 300 x 150 the title is 300 x 75 at y 27,
    // the coin sits at (-66, -30) and the price, 180 x 60, at (24, -30).
    Label("Title", g, title, 48, {0, size.y * 0.18f}, {size.x, size.y * 0.5f}, textColour);
    Box("Coin", g, {40, 40}, {1.0f, 0.8f, 0.15f}, {-size.x * 0.22f, -size.y * 0.2f}, "coin");
    *price = Label("Price", g, "0", 42, {size.x * 0.08f, -size.y * 0.2f}, {size.x * 0.6f, size.y * 0.4f}, textColour);
    return g;
}

// A look shown in a button's place when the button is gone (the board has no room).
GameObject* Sign(const char* name, GameObject* parent, Vector2 at, Vector2 size, const std::string& text) {
    // The sign is a sibling of the button, not its child, so it can be shown while the button
    // itself is inactive.
    engine::Image* sign = Box(name, parent, size, {0.35f, 0.35f, 0.38f, 0.9f}, at, "button");
    Label("Label", &sign->gameObject(), text, 40, {0, 0}, size, kDisabledText);
    return &sign->gameObject();
}

}  // namespace

// The bar between battles, along the bottom: buy (-340, -780), fight (0, -780) and land (340, -780);
// above them the arena or back button (-340, -600) and the talents or shop button (340, -600). The
// auto-merge button and the feature icons stay hidden (their features are not in the game).
GroupInit* BattleScreens::BuildButtonBar(GameObject* parent) {
    auto* init = Group<GroupInit>("GroupInit", parent);
    GameObject* bar = &init->gameObject();
    Place(bar, {0, 0}, {1080, 1920});

    // The fight button has a group apart from the other bottom buttons, so either can be hidden
    // without the other. Neither group is moved, so positions inside them are still canvas
    // positions.
    GameObject* fightGroup = Panel("GroupButtomButtonFight", bar);
    init->groupButtomButtonFight = fightGroup;
    engine::Button* fight = LabelledButton("ButtonFight", fightGroup, {0, -780}, {320, 170}, {0.95f, 0.55f, 0.1f}, "FIGHT", 64);
    init->buttonFight = fight;

    GameObject* bottom = Panel("GroupBottomButton", bar);
    init->groupBottomButton = bottom;

    // The bottom row keeps equal gaps: buy spans x -490 to -190, fight -160 to 160 and land 190 to
    // 490, which leaves 30 units between neighbours.
    const Vector2 buyAt{-340, -780}, landAt{340, -780}, big{300, 150};
    // The members are references to GroupInit's own fields, so the purchase lambda fills those
    // fields directly even though it receives a const Looks.
    struct Looks {
        engine::Handle<GameObject>& normal;
        engine::Handle<GameObject>& notEnough;
        engine::Handle<GameObject>& noSpace;
        engine::Handle<engine::Text>& price;
        engine::Handle<engine::Text>& priceDisable;
    };
    // A purchase button with its normal and not-enough faces, and the no-space sign in its place.
    auto purchase = [bottom, big](const std::string& name, Vector2 at, Color colour, const std::string& title,
                                  const std::string& noSpaceText, const Looks& looks) {
        engine::Button* b = Button(name.c_str(), bottom, at, big, colour);
        looks.normal = Face("Normal", &b->gameObject(), colour, title, &looks.price);
        looks.notEnough = Face("NotEnough", &b->gameObject(), kGrey, title, &looks.priceDisable, kDisabledText);
        // A purchase button starts with its normal face showing; the grey face and the no-space
        // sign are ready but inactive. The two faces have separate price texts, so a new price has
        // to be written to both.
        looks.notEnough->SetActive(false);
        looks.noSpace = Sign((name + "NotEnoughSpace").c_str(), bottom, at, big, noSpaceText);
        looks.noSpace->SetActive(false);
        return b;
    };
    init->buttonBuy = purchase("ButtonBuy", buyAt, {0.25f, 0.65f, 0.3f}, "BUY", "NO SPACE",
                               {init->buttonBuyNormal, init->buttonBuyNotEnough, init->buttonBuyNotEnoughSpace,
                                init->textBuyCost, init->textBuyCostDisable});
    // Takes the same place and size as the buy button, so only one of the two should be active at
    // a time. It starts hidden.
    engine::Button* ad = LabelledButton("ButtonShowAdsBuyUnit", bottom, buyAt, big, {0.55f, 0.3f, 0.85f}, "FREE UNIT", 44);
    // The mark covers x 70 to 140 and y 30 to 70, which keeps it inside the top right corner of
    // the 300 x 150 button.
    Box("AdMark", &ad->gameObject(), {70, 40}, {1, 1, 1, 0.9f}, {105, 50}, "ad_icon");
    ad->gameObject().SetActive(false);
    init->buttonShowAdsBuyUnit = ad;
    init->buttonBuyLand = purchase("ButtonBuyLand", landAt, {0.6f, 0.42f, 0.22f}, "LAND", "BOARD FULL",
                                   {init->buttonBuyLandNormal, init->buttonBuyLandNotEnough, init->buttonBuyLandNotEnoughSpace,
                                    init->textBuyLand, init->textBuyLandDisable});

    const Vector2 smallSize{240, 110};
    GameObject* talentGroup = Panel("GroupTalentButton", bottom);
    init->groupTalentButton = talentGroup;
    engine::Button* talents = Button("ButtonUpgradeTalent", talentGroup, {340, -600}, smallSize, {0.2f, 0.5f, 0.85f});
    init->buttonUpgradeTalent = talents;
    GameObject* t = &talents->gameObject();
    // The looks come in pairs on one spot: both faces cover the button and both icons sit at x
    // -88. Changing between locked and unlocked therefore needs no change of layout.
    init->buttonUpgradeTalentNormal = &Box("Normal", t, smallSize, {0.2f, 0.5f, 0.85f}, {0, 0}, "button")->gameObject();
    init->buttonUpgradeTalentNotUnlock = &Box("NotUnlock", t, smallSize, kGrey, {0, 0}, "button")->gameObject();
    init->imageUpgradeTalentNormal = &Box("IconNormal", t, {44, 44}, {1.0f, 0.85f, 0.3f}, {-88, 0}, "talent_icon")->gameObject();
    init->imageUpgradeTalentNotUnlock = &Box("IconNotUnlock", t, {44, 44}, {0.3f, 0.3f, 0.3f}, {-88, 0}, "lock_icon")->gameObject();
    init->buttonUpgradeTalentText = Label("Text", t, "TALENTS", 30, {20, 0}, {190, 100});
    // The note badge hangs over the corner on purpose of its place: it reaches x 127 and y 62,
    // while the button ends at 120 and 55.
    init->imageTalentNote = &Box("ImageTalentNote", t, {34, 34}, {0.9f, 0.15f, 0.15f}, {110, 45}, "Circle")->gameObject();
    init->imageTalentNote->SetActive(false);
    GameObject* shopGroup = Panel("GroupShopButton", bottom);
    init->groupShopButton = shopGroup;
    init->buttonShop = LabelledButton("ButtonShop", shopGroup, {340, -600}, smallSize, {0.85f, 0.65f, 0.1f}, "SHOP", 40);
    // The shop shares the spot of the talents button, so its group starts hidden and the talents
    // group stays visible.
    shopGroup->SetActive(false);

    // The arena button: its image, then an icon and the text (its second child).
    engine::Button* arena = Button("ButtonPvP", bottom, {-340, -600}, smallSize, {0.75f, 0.2f, 0.3f});
    // Replaces the "button" sprite that the Button helper has just set with the one GroupInit
    // holds for the arena.
    arena->gameObject().GetComponent<engine::Image>()->sprite = init->pvpOnline;
    // The icon has to be created before the text, or the text would no longer be the second child.
    Box("Icon", &arena->gameObject(), {44, 44}, kWhite, {-88, 0}, "arena_icon");
    Label("Text", &arena->gameObject(), "ARENA", 36, {20, 0}, {190, 100});
    arena->gameObject().SetActive(false);
    init->buttonPvP = arena;
    engine::Button* back = LabelledButton("ButtonBackPvP", bottom, {-340, -600}, smallSize, kGrey, "BACK", 40);
    // Back and arena share one place and both start hidden, so the corner is empty until one of
    // them is activated.
    back->gameObject().SetActive(false);
    init->buttonBackPvP = back;
    engine::Button* merge = LabelledButton("ButtonAutoMerge", bottom, {0, -600}, {200, 90}, {0.3f, 0.6f, 0.6f}, "MERGE", 34);
    merge->gameObject().SetActive(false);
    init->buttonAutoMerge = merge;

    // The icons form a column centred at x 460, so with a width of 120 they end at 520, inside the
    // canvas edge at 540. Steps of 140 in y leave 20 units between them.
    auto icon = [bar](const char* name, float y, const char* sprite) {
        GameObject* g = &Box(name, bar, {120, 120}, kWhite, {460, y}, sprite)->gameObject();
        g->SetActive(false);
        return g;
    };
    init->battlePassMainIcon = icon("BattlePassMainIcon", 500, "battle_pass_icon");
    init->specialOfferIcon = icon("SpecialOfferIcon", 360, "special_offer_icon");
    init->dailyMissionIcon = icon("DailyMissionIcon", 220, "daily_mission_icon");
    init->dailyGiftIcon = icon("DailyGiftIcon", 80, "daily_gift_icon");
    return init;
}

// The fighting bar: the hold button (0, -760), the replay button top right, the hold hint above the
// hold button, and the tug-of-war bar (0, 700).
GroupFighting* BattleScreens::BuildFightingBar(GameObject* parent) {
    auto* fighting = Group<GroupFighting>("GroupFighting", parent);
    GameObject* g = &fighting->gameObject();
    Place(g, {0, 0}, {1080, 1920});
    engine::Button* hold = LabelledButton("ButtonHoldFight", g, {0, -760}, {520, 200}, {0.9f, 0.3f, 0.2f}, "HOLD TO FIGHT", 56);
    fighting->buttonHoldFight = hold;
    // A button only reports a finished click. The event trigger can tell pointer down from pointer
    // up, which holding needs.
    fighting->buttonHoldFightTrigger = hold->gameObject().AddComponent<engine::EventTrigger>();
    fighting->buttonReplayFight = LabelledButton("ButtonReplayFight", g, {440, 860}, {160, 100}, kGrey, "REPLAY", 32);
    fighting->tutHoldFire = &Label("TutHoldFire", g, "Hold the button to send your army", 40, {0, -600}, {900, 80})->gameObject();
    fighting->tutHoldFire->SetActive(false);
    fighting->battleStatusBar = Group<BattleStatusBar>("BattleStatusBar", g);
    // The tug-of-war bar is filled in by a separate public function that needs only the component,
    // so the same layout can be put on any BattleStatusBar object.
    BuildTugBar(*fighting->battleStatusBar);
    return fighting;
}

namespace {

// A result banner at (0, 420): the title on the upper rectangle, the result text on the lower one
// (with its shadow, the plain text, behind it), the crown above.
GroupGameOverWinLose* Banner(const char* name, GameObject* parent, const std::string& title, Color colour) {
    // Shared by the win, lose and bonus results, which differ only in name, title and colour. The
    // banner is returned inactive, with empty result texts.
    auto* banner = Group<GroupGameOverWinLose>(name, parent);
    GameObject* g = &banner->gameObject();
    Place(g, {0, 420}, {1080, 400});
    // The parts are stacked without overlap: the upper rectangle covers y -25 to 145, the lower
    // one -145 to -35, and the crown stands on the upper one from 145 to 255.
    engine::Image* r1 = Box("Rectangle1", g, {1080, 170}, colour, {0, 60}, "banner");
    Label("Title", &r1->gameObject(), title, 110, {0, 0}, {1080, 170});
    banner->rectangle1 = &r1->gameObject();
    engine::Image* r2 = Box("Rectangle2", g, {900, 110}, {0.1f, 0.1f, 0.15f, 0.85f}, {0, -90}, "banner");
    banner->rectangle2 = &r2->gameObject();
    // The shadow is made before the text it belongs to, so it lies behind, and is shifted by (3,
    // -3). Both texts must be given the same string, or the shadow will not match.
    banner->textWinLostUI = Label("TextWinLostUI", &r2->gameObject(), "", 54, {3, -3}, {900, 110}, {0, 0, 0, 0.8f});
    banner->textWinLost = Label("TextWinLost", &r2->gameObject(), "", 54, {0, 0}, {900, 110});
    banner->imageCrown = &Box("ImageCrown", g, {150, 110}, {1.0f, 0.8f, 0.15f}, {0, 200}, "crown")->gameObject();
    g->SetActive(false);
    return banner;
}

}  // namespace

// The game-over screen: the blur over everything, the result backgrounds and banners, the
// multiplier panel (0, 20; 800 x 260) and the buttons: the multiplier ad button (0, -480) and the
// next button (0, -720) in the old layout; in the new one the same places hold the new multiplier
// button and, on one spot, the new next button and the small no-thanks text button.
GroupGameOver* BattleScreens::BuildGameOver(GameObject* parent) {
    auto* over = Group<GroupGameOver>("GroupGameOver", parent);
    GameObject* g = &over->gameObject();
    Place(g, {0, 0}, {1080, 1920});
    // Starts with alpha 0, so the blur darkens nothing until its colour is changed.
    engine::Image* blur = Box("ImageBlur", g, {1080, 1920}, {0, 0, 0, 0});
    blur->raycastTarget = true;  // the board under the screen takes no touches
    over->imageBlur = blur;
    over->winBG = &Box("WinBG", g, {1000, 900}, {0.95f, 0.75f, 0.2f, 0.25f}, {0, 250}, "glow")->gameObject();
    over->loseBG = &Box("LoseBG", g, {1000, 900}, {0.4f, 0.1f, 0.1f, 0.35f}, {0, 250}, "glow")->gameObject();
    over->winBG->SetActive(false);
    over->loseBG->SetActive(false);
    over->gameOverWin = Banner("GameOverWin", g, "VICTORY", {0.95f, 0.65f, 0.1f});
    over->gameOverLose = Banner("GameOverLose", g, "DEFEAT", {0.55f, 0.15f, 0.15f});
    over->gameOverBonus = Banner("GameOverBonus", g, "BONUS", {0.2f, 0.55f, 0.9f});
    // Makes one hidden mark per result, all on the same spot at y 720. It returns a handle so that
    // the result can be put straight into the braced lists below.
    auto mark = [g](const char* name, Color colour, const char* sprite) {
        GameObject* m = &Box(name, g, {420, 60}, colour, {0, 720}, sprite)->gameObject();
        m->SetActive(false);
        return engine::Handle<GameObject>(m);
    };
    over->winObjs = {mark("WinStars", {1.0f, 0.85f, 0.2f}, "stars")};
    over->loseObjs = {mark("LoseMark", {0.5f, 0.5f, 0.5f}, "broken_stars")};
    over->bonusObjs = {mark("BonusMark", {0.4f, 0.75f, 1.0f}, "gift")};

    engine::Image* multiplier = Box("Multiplier", g, {800, 260}, {0.12f, 0.12f, 0.2f, 0.9f}, {0, 20}, "wheel_panel");
    // Clips the children to the panel's 800 x 260 rectangle. The scroller, 760 x 200, fits inside
    // it while it stays centred.
    multiplier->gameObject().AddComponent<engine::RectMask2D>();
    over->multiplierObj = &multiplier->gameObject();
    GameObject* scroller = &Box("MultiplyScroller", &multiplier->gameObject(), {760, 200}, {0.2f, 0.2f, 0.3f}, {0, 0})->gameObject();
    Label("Stops", scroller, "x1   x2   x3", 80, {0, 0}, {760, 200}, {1.0f, 0.85f, 0.3f});
    over->multiplyScroller = scroller;
    multiplier->gameObject().SetActive(false);

    GameObject* buttons = Panel("GroupBtns", g);
    // A canvas group acts on everything below it, so both button layouts can be faded or blocked
    // through this one component.
    over->groupBtns = buttons->AddComponent<engine::CanvasGroup>();
    // A multiplier button's first child is its "x<n>" label.
    auto x3 = [](const char* name, GameObject* layout) {
        engine::Button* b = Button(name, layout, {0, -480}, {460, 170}, {0.25f, 0.7f, 0.3f});
        // The label must be created before the ad mark, because it has to stay the first child.
        Label("Multiplier", &b->gameObject(), "x3", 72, {-50, 0}, {300, 150});
        Box("AdMark", &b->gameObject(), {90, 50}, {1, 1, 1, 0.9f}, {150, 0}, "ad_icon");
        b->gameObject().SetActive(false);
        return b;
    };
    GameObject* oldLayout = Panel("ButtonLayoutGroupOld", buttons);
    over->buttonLayoutGroupOld = oldLayout;
    over->buttonShowAdsX3 = x3("ButtonShowAdsX3", oldLayout);
    over->gameOverButtonNext = LabelledButton("GameOverButtonNext", oldLayout, {0, -720}, {320, 130}, kGrey, "NEXT", 56);
    // The buttons inside each layout start hidden as well, so activating a layout shows nothing
    // until its buttons are activated too.
    over->gameOverButtonNext->gameObject().SetActive(false);
    GameObject* newLayout = Panel("ButtonLayoutGroupNew", buttons);
    over->buttonLayoutGroupNew = newLayout;
    over->buttonShowAdsX3New = x3("ButtonShowAdsX3New", newLayout);
    over->gameOverButtonNextNew = LabelledButton("GameOverButtonNextNew", newLayout, {0, -720}, {320, 130}, kGrey, "NEXT", 56);
    over->gameOverButtonNextNew->gameObject().SetActive(false);
    // The button's own image has alpha 0, so only the words are visible, while the 320 x 90 area
    // still belongs to the button. It shares its spot with the new next button, so only one of
    // them should be active.
    engine::Button* noThanks = LabelledButton("GameOverButtonNoThanks", newLayout, {0, -720}, {320, 90}, {0, 0, 0, 0}, "No thanks", 44);
    noThanks->gameObject().SetActive(false);
    over->gameOverButtonNoThanks = noThanks;
    // Only the old layout is active after building. The two layouts use the same places, so they
    // should not be active together.
    newLayout->SetActive(false);
    return over;
}

// The revive popup: a dimmed screen, a panel (0, 80; 820 x 760) with the title, the countdown, the
// revive-by-ad button (0, -120) or by gem in its place, and the close button at its top right.
GroupReviveUnit* BattleScreens::BuildRevivePopup(GameObject* parent) {
    auto* revive = Group<GroupReviveUnit>("GroupReviveUnit", parent);
    GameObject* g = &revive->gameObject();
    Place(g, {0, 0}, {1080, 1920});
    engine::Image* dim = Box("Dim", g, {1080, 1920}, {0, 0, 0, 0.6f});
    // Stops touches from reaching what lies under the popup. The dim image is created before the
    // panel, so the panel's buttons stay in front of it.
    dim->raycastTarget = true;
    GameObject* panel = &Box("Panel", g, {820, 760}, {0.16f, 0.18f, 0.26f}, {0, 80}, "popup")->gameObject();
    revive->textReviveUnit = Label("TextReviveUnit", panel, "Revive 0 Unit", 64, {0, 270}, {760, 100});
    Box("Clock", panel, {260, 260}, {0.9f, 0.3f, 0.25f}, {0, 60}, "Circle");
    // Has the same centre and size as the clock circle, so the number stays in the middle of it
    // whatever its length.
    revive->textCountdownTime = Label("TextCountdownTime", panel, "0", 150, {0, 60}, {260, 260});
    // Positions here are relative to the panel at y 80, so y -200 is y -120 on the canvas.
    engine::Button* ads = Button("ButtonBuyWithAds", panel, {0, -200}, {480, 160}, {0.25f, 0.7f, 0.3f});
    Label("Label", &ads->gameObject(), "REVIVE", 60, {-40, 0}, {360, 150});
    Box("AdMark", &ads->gameObject(), {90, 50}, {1, 1, 1, 0.9f}, {165, 0}, "ad_icon");
    revive->buttonBuyWithAds = ads;
    engine::Button* gem = Button("ButtonBuyWithGem", panel, {0, -200}, {480, 160}, {0.3f, 0.55f, 0.9f});
    Box("Gem", &gem->gameObject(), {60, 60}, {0.5f, 0.9f, 1.0f}, {-120, 0}, "gem");
    revive->textBuyGemPrice = Label("TextBuyGemPrice", &gem->gameObject(), "0", 60, {40, 0}, {300, 150});
    // The gem button lies exactly on the ad button, so it starts hidden and the popup offers the
    // ad by default.
    gem->gameObject().SetActive(false);
    revive->buttonBuyWithGem = gem;
    // The panel reaches 410 to the right and 380 up from its centre. A 100 x 100 button at (360,
    // 330) ends exactly at both edges and so fills the corner.
    revive->buttonClose = LabelledButton("ButtonClose", panel, {360, 330}, {100, 100}, {0.75f, 0.2f, 0.2f}, "X", 56);
    g->SetActive(false);
    return revive;
}

// The level bar at 1080 x 1920: a fill FW 800 x FH 20, the circle row PW 800, circles of DC 60
// (current) and DU 40 (done, undone) with the level number, boss and bonus looks.
void BattleScreens::BuildLevelBar(BattleStatusBarNew& bar) {
    GameObject* root = &bar.gameObject();
    engine::RectTransform::Of(*root).SetAnchoredPosition({0, 820});
    engine::RectTransform::Of(*root).SetSizeDelta({800, 60});
    engine::Image* fill = Box("Progress", root, {800, 20}, {1.0f, 0.8f, 0.2f});
    // A horizontally filled image shows a share of its width without being resized: a quarter
    // shows 200 of the 800 units.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    bar.m_Progress = fill;
    GameObject* row = Panel("Stages", root);
    engine::RectTransform::Of(*row).SetSizeDelta({800, 60});
    bar.m_StageParent = row;
    // The template is a child of the bar and not of the row, so it does not count among the row's
    // children. It is inactive, so it is not drawn itself.
    GameObject* stencilObject = Panel("CircleStage", root);
    engine::RectTransform::Of(*stencilObject).SetSizeDelta({60, 60});
    stencilObject->SetActive(false);
    auto* stencil = stencilObject->AddComponent<CircleStage>();
    stencil->rect = stencilObject;
    // Makes one look of the circle: an object with a round white background of diameter d, whose
    // image is handed back through bg. Only the boss and bonus backgrounds are tinted here, which
    // is why their handles are local.
    auto look = [&](const char* name, float d, engine::Handle<engine::Image>& bg) {
        GameObject* g = Panel(name, stencilObject);
        bg = Box("Bg", g, {d, d}, {1, 1, 1});
        bg->sprite = "circle";
        return g;
    };
    stencil->m_CurrentObj = look("Current", 60, stencil->m_BgCurrent);
    stencil->m_DoneObj = look("Done", 40, stencil->m_BgDone);
    stencil->m_UndoneObj = look("Undone", 40, stencil->m_BgUndone);
    engine::Handle<engine::Image> bossBg;
    stencil->m_Boss = look("Boss", 40, bossBg);
    bossBg->color = {0.8f, 0.2f, 0.2f};
    // The icon is a child of the boss look, so that look must be assigned first; the icon then
    // appears and disappears with it.
    stencil->m_BossIcon = &Box("BossIcon", stencil->m_Boss.Get(), {30, 30}, {0.5f, 0.1f, 0.1f})->gameObject();
    engine::Handle<engine::Image> bonusBg;
    stencil->m_Bonus = look("Bonus", 40, bonusBg);
    bonusBg->color = {0.2f, 0.6f, 0.9f};
    stencil->m_BonusIcon = &Box("BonusIcon", stencil->m_Bonus.Get(), {30, 30}, {0.1f, 0.3f, 0.6f})->gameObject();
    // Created after the looks, so the number comes behind them in child order and belongs to no
    // single look.
    stencil->m_Stage = MakeText("Stage", stencilObject);
    bar.m_StageTemplate = stencil;
}

// The tug-of-war bar: 800 x 30, the ally meter from the left edge, the enemy's from the right.
void BattleScreens::BuildTugBar(BattleStatusBar& bar) {
    GameObject* root = &bar.gameObject();
    engine::RectTransform::Of(*root).SetSizeDelta({800, 30});
    engine::RectTransform::Of(*root).SetAnchoredPosition({0, 700});
    // Anchors and pivot are both put on one side, 0 for left and 1 for right, so a meter stays
    // fixed at its edge and a change of width moves only its inner end. At 400 each, the two meet
    // in the middle of the 800 bar; an ally width of 500 would reach 100 past it.
    auto meter = [root](const char* name, float side, engine::Color colour) {
        engine::Image* m = Box(name, root, {400, 30}, colour);
        engine::RectTransform& r = engine::RectTransform::Of(m->gameObject());
        r.SetAnchors({side, 0.5f}, {side, 0.5f});
        r.SetPivot({side, 0.5f});
        r.SetAnchoredPosition({0, 0});
        return &m->gameObject();
    };
    bar.allyMeter = meter("AllyMeter", 0.0f, {0.2f, 0.45f, 0.95f});
    bar.enemyMeter = meter("EnemyMeter", 1.0f, {0.9f, 0.25f, 0.2f});
    bar.centerIcon = Box("CenterIcon", root, {44, 44}, {1, 1, 1});
}

// Builds the screens and hands them to the controller. Some steps depend on earlier ones: the
// fight trigger needs the button bar, the replay and battle bar handles need the fighting bar, and
// the coin burst needs the money group and its text. The returned root is the canvas.
BattleScreens BattleScreens::Build(GameController& gc, GameObject* parent) {
    BattleScreens screens;
    GameObject* canvas = Panel("BattleCanvas", parent);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();  // the screens' buttons take pointer presses
    gc.canvasScaler = canvas->AddComponent<engine::CanvasScaler>();
    gc.canvasScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The sizes and positions in this code are in these reference units. On a 2160 x 3840 screen
    // the scale is 2, so the 320 x 170 fight button covers 640 x 340 pixels.
    gc.canvasScaler->referenceResolution = {1080, 1920};
    screens.root = canvas;

    // The texts along the top: the level money (left), the level (centre, under the level bar's
    // place), the money (right) and the bonus countdown below them.
    GameObject* money = Panel("GroupMoney", canvas);
    // The group moves as one: its coin, at x -110, is at 250 on the canvas and its text, at x 30,
    // is at 390.
    Place(money, {360, 880}, {300, 90});
    Box("Coin", money, {60, 60}, {1.0f, 0.8f, 0.15f}, {-110, 0}, "coin");
    gc.textCurrentMoney = Label("TextCurrentMoney", money, "0", 56, {30, 0}, {220, 90});
    gc.textCurrentLevelMoney = Label("TextCurrentLevelMoney", canvas, "0", 48, {-380, 880}, {260, 80}, {1.0f, 0.85f, 0.3f});
    gc.textLevel = Label("TextLevel", canvas, "LEVEL 1", 64, {0, 820}, {600, 90});
    gc.textBonusBossTime = Label("TextBonusBossTime", canvas, "", 56, {0, 620}, {400, 80}, {1.0f, 0.5f, 0.4f});
    gc.textBonusBossTime->gameObject().SetActive(false);

    GroupInit* init = BuildButtonBar(canvas);
    gc.groupInit = init;
    // Added here and not in BuildButtonBar because the handle is kept by the controller, which
    // that function does not receive.
    gc.m_ButtonFightTrigger = init->buttonFight->gameObject().AddComponent<engine::EventTrigger>();

    GroupFighting* fighting = BuildFightingBar(canvas);
    gc.groupFighting = fighting;
    gc.buttonReplay = &fighting->buttonReplayFight->gameObject();
    gc.battlebar = fighting->battleStatusBar;

    gc.groupGameOver = BuildGameOver(canvas);
    gc.groupReviveUnit = BuildRevivePopup(canvas);

    gc.groupUpgradeTalent = TalentPanelScene::Build(canvas);
    // The unit counters beside the tug-of-war bar: the allies' left, the enemies' right.
    gc.groupUnitCount = Group<GroupUnitCount>("GroupUnitCount", canvas);
    GameObject* counts = &gc.groupUnitCount->gameObject();
    // The tug-of-war bar ends at x -400 and 400. A counter 110 wide centred at 470 covers 415 to
    // 525, so it clears the bar by 15 and stays inside the canvas edge at 540.
    gc.groupUnitCount->TxtAllyCount = Label("TxtAllyCount", counts, "0", 48, {-470, 700}, {110, 70}, {0.45f, 0.65f, 1.0f});
    gc.groupUnitCount->TxtEnemyCount = Label("TxtEnemyCount", counts, "0", 48, {470, 700}, {110, 70}, {1.0f, 0.5f, 0.45f});
    // Goes through the controller's two fields by address, so one loop body creates, hides and
    // stores both layouts; comparing the address picks the object's name.
    for (auto* slot : {&gc.groupPopupRating1, &gc.groupPopupRating2}) {
        auto* rating = Group<GroupPopupRating>(slot == &gc.groupPopupRating1 ? "GroupPopupRating1" : "GroupPopupRating2", canvas);
        rating->gameObject().SetActive(false);
        *slot = rating;
    }
    gc.battleBarNew = Group<BattleStatusBarNew>("BattleStatusBarNew", canvas);
    BuildLevelBar(*gc.battleBarNew);
    // The verdict text is the first coin text under the effect controller.
    EffectController* effects = RewardUiPrefab::BuildEffectController(canvas);
    // The argument true makes the search include inactive objects, so the text is found even if it
    // starts hidden.
    gc.effectStrengthBar = effects->gameObject().GetComponentInChildren<EffectCoinUI>(true);

    gc.effectCoinClaim = RewardUiPrefab::BuildCoinBurst(canvas, money, gc.textCurrentMoney.Get());
    gc.groupOpenCard = RewardUiPrefab::BuildOpenCard(canvas);
    gc.effectToast = RewardUiPrefab::BuildToast(canvas);
    gc.bottomBannerWhiteBar = Panel("BottomBannerWhiteBar", canvas);
    gc.bottomBannerWhiteBarIOS = Panel("BottomBannerWhiteBarIOS", canvas);

    // The confetti is created under the parent and not under the canvas, so it is not part of the
    // returned root and has to be hidden or destroyed separately.
    GameObject* confetti = GameObject::Create("Confetti", parent);
    // Both particle systems exist as children before the Confetti component is added to their
    // parent.
    for (const char* name : {"Confetti1", "Confetti2"}) GameObject::Create(name, confetti)->AddComponent<engine::ParticleSystem>();
    gc.confetti = confetti->AddComponent<Confetti>();
    return screens;
}
