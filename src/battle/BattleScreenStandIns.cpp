/*
 * Builds in code the interface that the battle controller works with, using plain coloured boxes
 * for art. BattleScreenStandIns::Build makes one canvas, adds the groups of buttons, texts and
 * panels beneath it, and stores each result in the controller's fields as it goes. BuildLevelBar
 * and BuildTugBar then fill in two bars that Build has already created and stored. Some steps
 * depend on earlier ones through those fields, so the order of the assignments matters.
 */
#include "battle/BattleScreenStandIns.h"

#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CircleStage.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinUI.h"
#include "battle/EffectController.h"
#include "battle/EffectToast.h"
#include "battle/GroupOpenCard.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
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
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;

using SceneUi::Group;
using SceneUi::MakeButton;
using SceneUi::MakeText;
using SceneUi::Panel;

namespace {

// A button's place, size and colour on the 1080 x 1920 canvas.
void Place(engine::Button* button, engine::Vector2 at, engine::Vector2 size, engine::Color colour) {
    // Callers pass whatever a handle yields, so a null button is skipped instead of being
    // dereferenced.
    if (!button) return;
    engine::RectTransform& r = engine::RectTransform::Of(button->gameObject());
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
    // Colour needs an Image on the button's own object; a button without one still gets its place
    // and size.
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = colour;
}

// Returns the Image instead of the object because callers go on to set its sprite or fill, or
// store it; the object is still reachable through gameObject().
engine::Image* Box(const char* name, GameObject* parent, engine::Vector2 size, engine::Color colour) {
    GameObject* g = Panel(name, parent);
    engine::RectTransform::Of(*g).SetSizeDelta(size);
    auto* image = g->AddComponent<engine::Image>();
    image->color = colour;
    return image;
}

}  // namespace

// The level bar at 1080 x 1920: a fill FW 800 x FH 20, the circle row PW 800, circles of DC 60
// (current) and DU 40 (done, undone) with the level number, boss and bonus looks.
void BattleScreenStandIns::BuildLevelBar(BattleStatusBarNew& bar) {
    GameObject* root = &bar.gameObject();
    engine::RectTransform::Of(*root).SetAnchoredPosition({0, 820});
    engine::RectTransform::Of(*root).SetSizeDelta({800, 60});
    engine::Image* fill = Box("Progress", root, {800, 20}, {1.0f, 0.8f, 0.2f});
    // With a horizontal fill the image's fill amount decides how much is drawn, so progress needs
    // no resizing: an amount of 0.5 shows 400 of the 800 units.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    bar.m_Progress = fill;
    GameObject* row = Panel("Stages", root);
    engine::RectTransform::Of(*row).SetSizeDelta({800, 60});
    bar.m_StageParent = row;
    GameObject* stencilObject = Panel("CircleStage", root);
    engine::RectTransform::Of(*stencilObject).SetSizeDelta({60, 60});
    // Switched off because it serves as a template: left active, it would show as an extra circle
    // on the bar.
    stencilObject->SetActive(false);
    auto* stencil = stencilObject->AddComponent<CircleStage>();
    stencil->rect = stencilObject;
    // Makes one look of the circle: an object under the template holding a white round background
    // of diameter d. The background comes back through bg so that the caller can keep or recolour
    // it, while the returned object stands for the look as a whole.
    auto look = [&](const char* name, float d, engine::Handle<engine::Image>& bg) {
        GameObject* g = Panel(name, stencilObject);
        bg = Box("Bg", g, {d, d}, {1, 1, 1});
        bg->sprite = "circle";
        return g;
    };
    stencil->m_CurrentObj = look("Current", 60, stencil->m_BgCurrent);
    stencil->m_DoneObj = look("Done", 40, stencil->m_BgDone);
    stencil->m_UndoneObj = look("Undone", 40, stencil->m_BgUndone);
    // The boss background is not stored in the template; this local handle lives just long enough
    // to recolour it. The bonus look below works the same way.
    engine::Handle<engine::Image> bossBg;
    stencil->m_Boss = look("Boss", 40, bossBg);
    bossBg->color = {0.8f, 0.2f, 0.2f};
    // Parented to the boss look and not to the template, so the icon shows and hides together with
    // that look.
    stencil->m_BossIcon = &Box("BossIcon", stencil->m_Boss.Get(), {30, 30}, {0.5f, 0.1f, 0.1f})->gameObject();
    engine::Handle<engine::Image> bonusBg;
    stencil->m_Bonus = look("Bonus", 40, bonusBg);
    bonusBg->color = {0.2f, 0.6f, 0.9f};
    stencil->m_BonusIcon = &Box("BonusIcon", stencil->m_Bonus.Get(), {30, 30}, {0.1f, 0.3f, 0.6f})->gameObject();
    // Placed on the template itself, so one number serves all the looks; being created last, it
    // draws over their backgrounds.
    stencil->m_Stage = MakeText("Stage", stencilObject);
    bar.m_StageTemplate = stencil;
}

// The tug-of-war bar: 800 x 30, the ally meter from the left edge, the enemy's from the right.
void BattleScreenStandIns::BuildTugBar(BattleStatusBar& bar) {
    GameObject* root = &bar.gameObject();
    engine::RectTransform::Of(*root).SetSizeDelta({800, 30});
    engine::RectTransform::Of(*root).SetAnchoredPosition({0, 700});
    // Makes one meter, with side 0 for the left edge and 1 for the right. Using side for both
    // anchor and pivot pins that edge of the meter to the same edge of the bar, so a change of
    // width moves just the inner end. At 400 each, the two meters start out filling the 800 bar
    // and meet in the middle.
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
    // Created after the meters so that it draws over the seam between them. At 44 high it stands
    // out 7 units above and below the 30-unit bar.
    bar.centerIcon = Box("CenterIcon", root, {44, 44}, {1, 1, 1});
}

BattleScreenStandIns BattleScreenStandIns::Build(GameController& gc, GameObject* parent) {
    BattleScreenStandIns screens;
    GameObject* canvas = Panel("BattleCanvas", parent);
    canvas->AddComponent<engine::Canvas>();
    // Presses reach the buttons through the canvas's raycaster.
    canvas->AddComponent<engine::GraphicRaycaster>();
    gc.canvasScaler = canvas->AddComponent<engine::CanvasScaler>();
    // Scaling with the screen against this reference size lets the positions and sizes below be
    // written in 1080 x 1920 units, whatever the real resolution.
    gc.canvasScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    gc.canvasScaler->referenceResolution = {1080, 1920};
    screens.root = canvas;

    auto* init = Group<GroupInit>("GroupInit", canvas);
    init->buttonFight = MakeButton("ButtonFight", &init->gameObject());
    init->buttonBuy = MakeButton("ButtonBuy", &init->gameObject());
    init->buttonShowAdsBuyUnit = MakeButton("ButtonShowAdsBuyUnit", &init->gameObject());
    init->buttonUpgradeTalent = MakeButton("ButtonUpgradeTalent", &init->gameObject());
    init->buttonBuyLand = MakeButton("ButtonBuyLand", &init->gameObject());
    init->groupBottomButton = Panel("GroupBottomButton", &init->gameObject());
    gc.groupInit = init;
    // The pre-fight bar along the bottom: buy, fight, land; the ad buy and talents above them.
    Place(init->buttonBuy.Get(), {-340, -780}, {300, 150}, {0.3f, 0.7f, 0.3f});
    // With centred pivots the bottom row leaves 30 units between neighbours: buy spans x -490 to
    // -190, fight -160 to 160 and land 190 to 490. Widening one of them means moving the others.
    Place(init->buttonFight.Get(), {0, -780}, {320, 170}, {0.95f, 0.55f, 0.1f});
    Place(init->buttonBuyLand.Get(), {340, -780}, {300, 150}, {0.6f, 0.45f, 0.25f});
    Place(init->buttonShowAdsBuyUnit.Get(), {-340, -600}, {220, 110}, {0.5f, 0.3f, 0.8f});
    Place(init->buttonUpgradeTalent.Get(), {340, -600}, {220, 110}, {0.2f, 0.5f, 0.8f});
    // The trigger shares the fight button's object, so its pointer events come from the same area
    // as the button's click.
    gc.m_ButtonFightTrigger = init->buttonFight->gameObject().AddComponent<engine::EventTrigger>();

    auto* fighting = Group<GroupFighting>("GroupFighting", canvas);
    fighting->buttonReplayFight = MakeButton("ButtonReplayFight", &fighting->gameObject());
    engine::Button* hold = MakeButton("ButtonHoldFight", &fighting->gameObject());
    fighting->buttonHoldFight = hold;
    // A button reports a finished click, while holding needs the press and the release separately;
    // the event trigger supplies those.
    fighting->buttonHoldFightTrigger = hold->gameObject().AddComponent<engine::EventTrigger>();
    Place(hold, {0, -760}, {520, 200}, {0.9f, 0.3f, 0.2f});
    Place(fighting->buttonReplayFight.Get(), {420, 820}, {140, 100}, {0.5f, 0.5f, 0.5f});
    fighting->tutHoldFire = Panel("TutHoldFire", &fighting->gameObject());
    fighting->battleStatusBar = Group<BattleStatusBar>("BattleStatusBar", &fighting->gameObject());
    // The bar is reached through the group's handle, so it must be assigned before this call.
    BuildTugBar(*fighting->battleStatusBar);
    gc.groupFighting = fighting;
    // The controller gets its own handles to the replay button and the tug bar. They point at the
    // same objects as the group's fields, so replacing either object means updating both places.
    gc.buttonReplay = &fighting->buttonReplayFight->gameObject();
    gc.battlebar = fighting->battleStatusBar;

    auto* over = Group<GroupGameOver>("GroupGameOver", canvas);
    over->buttonShowAdsX3 = MakeButton("ButtonShowAdsX3", &over->gameObject());
    over->gameOverButtonNext = MakeButton("GameOverButtonNext", &over->gameObject());
    over->multiplierObj = Panel("Multiplier", &over->gameObject());
    gc.groupGameOver = over;
    Place(over->buttonShowAdsX3.Get(), {0, -560}, {420, 160}, {0.3f, 0.7f, 0.3f});
    Place(over->gameOverButtonNext.Get(), {0, -780}, {300, 120}, {0.6f, 0.6f, 0.6f});

    auto* revive = Group<GroupReviveUnit>("GroupReviveUnit", canvas);
    revive->buttonBuyWithGem = MakeButton("ButtonBuyWithGem", &revive->gameObject());
    revive->buttonBuyWithAds = MakeButton("ButtonBuyWithAds", &revive->gameObject());
    revive->buttonClose = MakeButton("ButtonClose", &revive->gameObject());
    // Switched off after its buttons are in place, so the revive offer is not on screen when the
    // battle scene opens.
    revive->gameObject().SetActive(false);
    gc.groupReviveUnit = revive;

    gc.groupUpgradeTalent = TalentPanelScene::Build(canvas);
    gc.groupUnitCount = Group<GroupUnitCount>("GroupUnitCount", canvas);
    gc.groupUnitCount->TxtAllyCount = MakeText("TxtAllyCount", &gc.groupUnitCount->gameObject());
    gc.groupUnitCount->TxtEnemyCount = MakeText("TxtEnemyCount", &gc.groupUnitCount->gameObject());
    // The loop runs over the addresses of the two controller fields: comparing the address picks
    // the object's name, and writing through it fills the matching field.
    for (auto* slot : {&gc.groupPopupRating1, &gc.groupPopupRating2}) {
        auto* rating = Group<GroupPopupRating>(slot == &gc.groupPopupRating1 ? "GroupPopupRating1" : "GroupPopupRating2", canvas);
        rating->gameObject().SetActive(false);
        *slot = rating;
    }
    gc.battleBarNew = Group<BattleStatusBarNew>("BattleStatusBarNew", canvas);
    // Works on the bar stored in the controller just above, so the two lines cannot be swapped.
    BuildLevelBar(*gc.battleBarNew);
    // The verdict text is the first coin text under the effect controller.
    EffectController* effects = RewardUiPrefab::BuildEffectController(canvas);
    // The search includes inactive objects and takes the first match, so the order of the coin
    // texts below the effect controller decides which one shows the verdict. Adding another ahead
    // of it would change the choice.
    gc.effectStrengthBar = effects->gameObject().GetComponentInChildren<EffectCoinUI>(true);

    GameObject* money = Panel("GroupMoney", canvas);
    gc.textCurrentMoney = MakeText("TextCurrentMoney", money);
    // Hangs on the canvas and not on the money panel, so hiding that panel leaves the level's
    // money visible.
    gc.textCurrentLevelMoney = MakeText("TextCurrentLevelMoney", canvas);
    gc.textLevel = MakeText("TextLevel", canvas);
    gc.textBonusBossTime = MakeText("TextBonusBossTime", canvas);
    gc.textBonusBossTime->gameObject().SetActive(false);
    // Takes the money panel and its text as arguments, so textCurrentMoney must be assigned before
    // this call.
    gc.effectCoinClaim = RewardUiPrefab::BuildCoinBurst(canvas, money, gc.textCurrentMoney.Get());
    gc.groupOpenCard = RewardUiPrefab::BuildOpenCard(canvas);
    gc.effectToast = RewardUiPrefab::BuildToast(canvas);
    // Both variants of the bar are created and neither is switched off here.
    gc.bottomBannerWhiteBar = Panel("BottomBannerWhiteBar", canvas);
    gc.bottomBannerWhiteBarIOS = Panel("BottomBannerWhiteBarIOS", canvas);

    // Created beside the canvas, not under it, so the confetti cannot be reached, hidden or
    // destroyed through screens.root.
    GameObject* confetti = GameObject::Create("Confetti", parent);
    for (const char* name : {"Confetti1", "Confetti2"}) GameObject::Create(name, confetti)->AddComponent<engine::ParticleSystem>();
    // Added after the two particle systems, so they are already in place below it.
    gc.confetti = confetti->AddComponent<Confetti>();
    return screens;
}
