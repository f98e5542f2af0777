#include "battle/BattleScreenStandIns.h"

#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinUI.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupPopupRating.h"
#include "battle/GroupReviveUnit.h"
#include "battle/GroupUnitCount.h"
#include "battle/GroupUpgradeTalent.h"
#include "core/Confetti.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;

namespace {

GameObject* Panel(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    engine::RectTransform::Of(*g);
    return g;
}

engine::Button* MakeButton(const char* name, GameObject* parent) {
    GameObject* g = Panel(name, parent);
    g->AddComponent<engine::Image>();
    return g->AddComponent<engine::Button>();
}

engine::Text* MakeText(const char* name, GameObject* parent) { return Panel(name, parent)->AddComponent<engine::Text>(); }

template <class T>
T* Group(const char* name, GameObject* parent) {
    return Panel(name, parent)->AddComponent<T>();
}

}  // namespace

BattleScreenStandIns BattleScreenStandIns::Build(GameController& gc, GameObject* parent) {
    BattleScreenStandIns screens;
    GameObject* canvas = Panel("BattleCanvas", parent);
    canvas->AddComponent<engine::Canvas>();
    gc.canvasScaler = canvas->AddComponent<engine::CanvasScaler>();
    screens.root = canvas;

    auto* init = Group<GroupInit>("GroupInit", canvas);
    init->buttonFight = MakeButton("ButtonFight", &init->gameObject());
    init->buttonBuy = MakeButton("ButtonBuy", &init->gameObject());
    init->buttonShowAdsBuyUnit = MakeButton("ButtonShowAdsBuyUnit", &init->gameObject());
    init->buttonUpgradeTalent = MakeButton("ButtonUpgradeTalent", &init->gameObject());
    init->buttonBuyLand = MakeButton("ButtonBuyLand", &init->gameObject());
    init->groupBottomButton = Panel("GroupBottomButton", &init->gameObject());
    gc.groupInit = init;
    gc.m_ButtonFightTrigger = init->buttonFight->gameObject().AddComponent<engine::EventTrigger>();

    auto* fighting = Group<GroupFighting>("GroupFighting", canvas);
    fighting->buttonReplayFight = MakeButton("ButtonReplayFight", &fighting->gameObject());
    engine::Button* hold = MakeButton("ButtonHoldFight", &fighting->gameObject());
    fighting->buttonHoldFight = hold;
    fighting->buttonHoldFightTrigger = hold->gameObject().AddComponent<engine::EventTrigger>();
    fighting->tutHoldFire = Panel("TutHoldFire", &fighting->gameObject());
    fighting->battleStatusBar = Group<BattleStatusBar>("BattleStatusBar", &fighting->gameObject());
    gc.groupFighting = fighting;
    gc.buttonReplay = &fighting->buttonReplayFight->gameObject();
    gc.battlebar = fighting->battleStatusBar;

    auto* over = Group<GroupGameOver>("GroupGameOver", canvas);
    over->buttonShowAdsX3 = MakeButton("ButtonShowAdsX3", &over->gameObject());
    over->gameOverButtonNext = MakeButton("GameOverButtonNext", &over->gameObject());
    over->multiplierObj = Panel("Multiplier", &over->gameObject());
    gc.groupGameOver = over;

    auto* revive = Group<GroupReviveUnit>("GroupReviveUnit", canvas);
    revive->buttonBuyWithGem = MakeButton("ButtonBuyWithGem", &revive->gameObject());
    revive->buttonBuyWithAds = MakeButton("ButtonBuyWithAds", &revive->gameObject());
    revive->buttonClose = MakeButton("ButtonClose", &revive->gameObject());
    revive->gameObject().SetActive(false);
    gc.groupReviveUnit = revive;

    gc.groupUpgradeTalent = Group<GroupUpgradeTalent>("GroupUpgradeTalent", canvas);
    gc.groupUnitCount = Group<GroupUnitCount>("GroupUnitCount", canvas);
    for (auto* slot : {&gc.groupPopupRating1, &gc.groupPopupRating2}) {
        auto* rating = Group<GroupPopupRating>(slot == &gc.groupPopupRating1 ? "GroupPopupRating1" : "GroupPopupRating2", canvas);
        rating->gameObject().SetActive(false);
        *slot = rating;
    }
    gc.battleBarNew = Group<BattleStatusBarNew>("BattleStatusBarNew", canvas);
    gc.effectStrengthBar = Group<EffectCoinUI>("EffectStrengthBar", canvas);

    GameObject* money = Panel("GroupMoney", canvas);
    gc.textCurrentMoney = MakeText("TextCurrentMoney", money);
    gc.textCurrentLevelMoney = MakeText("TextCurrentLevelMoney", canvas);
    gc.textLevel = MakeText("TextLevel", canvas);
    gc.textBonusBossTime = MakeText("TextBonusBossTime", canvas);
    gc.textBonusBossTime->gameObject().SetActive(false);
    auto* coins = Group<EffectCoinClaim>("EffectCoinClaim", canvas);
    coins->counter = gc.textCurrentMoney;
    gc.effectCoinClaim = coins;
    gc.bottomBannerWhiteBar = Panel("BottomBannerWhiteBar", canvas);
    gc.bottomBannerWhiteBarIOS = Panel("BottomBannerWhiteBarIOS", canvas);

    GameObject* confetti = GameObject::Create("Confetti", parent);
    for (const char* name : {"Confetti1", "Confetti2"}) GameObject::Create(name, confetti)->AddComponent<engine::ParticleSystem>();
    gc.confetti = confetti->AddComponent<Confetti>();
    return screens;
}
