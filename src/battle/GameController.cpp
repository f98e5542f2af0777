// The battle controller's life, state machine, events, units and money. The level set-up and the
// fight button are in GameControllerLevel.cpp, the dispatch, clock and deaths in
// GameControllerBattle.cpp, the end of a battle in GameControllerGameOver.cpp, the unit and land
// purchase in GameControllerPurchase.cpp.
#include "battle/GameController.h"

#include "balance/FormulaController.h"
#include "battle/BaseCharacter.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CharacterEffects.h"
#include "battle/SetShown.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinUI.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupPopupRating.h"
#include "battle/GroupReviveUnit.h"
#include "battle/GroupUnitCount.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/StrengthBar.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ObjectPool.h"
#include "engine/Renderer.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "services/IDataService.h"
#include "services/MediationAdsModule.h"
#include "services/ServicesController.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using engine::Handle;

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::LocateController() {
    // One object is registered under three types: its own class and the two reward interfaces. A
    // lookup by one of these types therefore lands on this same controller.
    Controllers::Add<GameController>(this);
    // The claim-reward path reaches the money and the board through these.
    Controllers::Add<IRewardHost>(this);
    Controllers::Add<IRewardBoard>(this);
}

Quenzo::Game& GameController::game() {
    // Fetched on first use as well as in BehaviourAwake, so a method called before the wake still
    // gets the pooled Game. The pointer is then kept for later calls.
    if (!m_Game) m_Game = Quenzo::Pool::Get<Quenzo::Game>();
    return *m_Game;
}

bool GameController::IsFightPvp() const {
    // playerSecret is filled in by BehaviourStart; until then the record is read straight from
    // Pool. A player without pvpData counts as not being in a PvP fight.
    const Quenzo::PlayerSecret* player = playerSecret ? playerSecret : Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    return player->pvpData && player->pvpData->isFightPvp;
}

ITalentValueSource& GameController::talents() {
    // With no talent source set, a ZeroTalentValueSource is created and kept, so callers get a
    // reference and need no null check.
    if (!m_Talents) m_Talents = std::make_shared<ZeroTalentValueSource>();
    return *m_Talents;
}

float GameController::GetTalentMultiplier(TalentType type) { return talents().GetTalentMultiplier(type); }

CharacterEffects* GameController::characterEffects() const { return SingleFind<CharacterEffects>(); }

FormulaController& GameController::formulaController() {
    // The scene is asked on each call, so a FormulaController that turns up later takes over from
    // the fallback. The fallback is made once, owned here, and used while the scene has none.
    if (FormulaController* f = SingleFind<FormulaController>()) return *f;
    if (!m_OwnFormula) m_OwnFormula = std::make_unique<FormulaController>();
    return *m_OwnFormula;
}

Quenzo::ServicesController* GameController::servicesController() const {
    // A hub found in the scene wins over the static instance. The result can still be null, which
    // is why the callers in this file test it before use.
    if (Quenzo::ServicesController* hub = SingleFind<Quenzo::ServicesController>()) return hub;
    return Quenzo::ServicesController::s_Instance;
}

void GameController::PushEvent(std::string_view name, float value, Quenzo::AnalyticParamsPtr param) {
    if (Quenzo::ServicesController* hub = servicesController()) hub->PushEvent(name, value, std::move(param));
}

void GameController::RaiseDailyMission(std::shared_ptr<DailyMissionData> DailyMissionSet::*mission, int amount) {
    // The mission is chosen by a pointer to member, so the caller names a field of DailyMissionSet
    // and this method reads that field from the pooled set. The event receives a raw pointer; the
    // set keeps its ownership.
    DailyMissionSet* missions = Quenzo::Pool::Get<DailyMissionSet>();
    Quenzo::Events::RaiseUpdateDailyMission(this, (missions->*mission).get(), amount);
}

// ---- life ----------------------------------------------------------------------------------------

void GameController::BehaviourAwake() {
    m_Game = Quenzo::Pool::Get<Quenzo::Game>();
    m_Session.SetOwner(this);
    WireControls();
    if (StrengthBar* mirror = strengthBarUI.Get()) mirror->SetMainStrengthBar(strengthBar.Get());
    if (RoadBoxPredictor* predictor = roadBoxPredictor.Get()) Quenzo::Pool::Get<RoadBoxPredictorRef>()->Set(predictor);
}

void GameController::WireControls() {
    // Each handler is virtual: the wiring calls whatever the virtual table holds.
    Handle<GameController> self(this);
    // Turns a member function pointer into a closure that holds a handle instead of a raw pointer,
    // so a click arriving after the controller is gone does nothing. WireControls must run once
    // per controller: the listeners are added, not replaced, and a second run would make one click
    // call its handler twice.
    auto call = [self](void (GameController::*handler)()) {
        return [self, handler] {
            if (GameController* gc = self.Get()) (gc->*handler)();
        };
    };
    if (GroupInit* init = groupInit.Get()) {
        if (engine::Button* b = init->buttonFight.Get()) b->onClick.AddListener(call(&GameController::OnClickFight));
        if (engine::Button* b = init->buttonBuy.Get()) b->onClick.AddListener(call(&GameController::OnClickBuyUnit));
        if (engine::Button* b = init->buttonBuyLand.Get()) b->onClick.AddListener(call(&GameController::OnClickBuyLand));
        if (engine::Button* b = init->buttonShowAdsBuyUnit.Get())
            b->onClick.AddListener(call(&GameController::OnClickShowAdsBuyUnit));
        if (engine::Button* b = init->buttonUpgradeTalent.Get())
            b->onClick.AddListener([self] {
                if (GameController* gc = self.Get())
                    if (GroupUpgradeTalent* panel = gc->groupUpgradeTalent.Get()) panel->Show();
            });
    }
    // The fight can start from this press trigger or from the button's click above, both through
    // OnClickFight. ResetHoldFight decides which of the two is enabled.
    if (engine::EventTrigger* trigger = m_ButtonFightTrigger.Get()) {
        auto fight = call(&GameController::OnClickFight);
        trigger->AddListener(engine::EventTriggerType::PointerDown, [fight](engine::BaseEventData&) { fight(); });
    }
    if (GroupFighting* fighting = groupFighting.Get()) {
        if (engine::EventTrigger* hold = fighting->buttonHoldFightTrigger.Get()) {
            auto release = call(&GameController::OnReleaseFight);
            auto press = call(&GameController::OnHoldFight);
            hold->AddListener(engine::EventTriggerType::PointerUp, [release](engine::BaseEventData&) { release(); });
            hold->AddListener(engine::EventTriggerType::PointerDown, [press](engine::BaseEventData&) { press(); });
        }
        if (engine::Button* b = fighting->buttonReplayFight.Get())
            b->onClick.AddListener(call(&GameController::OnClickReplayFight));
    }
    if (GroupGameOver* screen = groupGameOver.Get()) {
        screen->onClickShowAdX3 = call(&GameController::OnClickShowAdsX3);
        screen->onClickNext = call(&GameController::OnClickGameOverNext);
    }
    if (GroupReviveUnit* popup = groupReviveUnit.Get()) {
        popup->onSkipRevive = call(&GameController::ClickSkipRevive);
        if (engine::Button* b = popup->buttonBuyWithAds.Get())
            b->onClick.AddListener(call(&GameController::ClickShowAdReviveUnit));
    }
}

void GameController::BehaviourStart() {
    // The start order matters: the player record must be fetched before InitLevel and the rating
    // step read its level, and leftover units are destroyed before the count is shown and the
    // level is built.
    InitABTest();
    SetPopUpRateUsFromRemoteConfig();
    CreatePool();
    playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (BattleStatusBarNew* bar = battleBarNew.Get()) bar->Init(5);
    if (EffectCoinUI* text = effectStrengthBar.Get()) text->gameObject().SetActive(false);
    if (setUpLevelAtStart) DestroyAllRemainingUnit();
    UpdateUnitCountText();
    CheckEnableButtonBuy();
    UpdateMoneyText();
    if (setUpLevelAtStart) InitLevel(playerSecret->level);
    if (Quenzo::ServicesController* hub = servicesController())
        if (Root::IDataService* store = hub->DataNormal())
            store->SetInt(GroupPopupRating::KEY_NEXT_SHOW, GetNextLevelShowRating(playerSecret->level));
    Handle<GameController> self(this);
    // These listeners join after InitLevel, so money changed during the first set-up does not
    // reach them. From here on, AddMoney and UseMoney both refresh the buy buttons and the
    // reported "Gold" property.
    onUpdateMoney.push_back([self] {
        if (GameController* gc = self.Get()) gc->CheckEnableButtonBuy();
    });
    onUpdateMoney.push_back([self] {
        GameController* gc = self.Get();
        if (Quenzo::ServicesController* hub = gc ? gc->servicesController() : nullptr)
            hub->SetUserProperty("Gold", engine::NumberText::ToString(gc->Balance()));
    });
    Invoke(0.01f, [this] { CheckEnableButtonBuy(); });
    ShowBuyUnitFromSaveClaim();
    // The white bars take the banner's height one frame after the start.
    StartCoroutine([](Handle<GameController> gc) -> engine::Routine {
        // The lambda takes the handle as a parameter and captures nothing. Parameters are copied
        // into the coroutine's frame, while captures live in the lambda object, which is destroyed
        // at the end of this statement; a captured handle would dangle after the wait. The handle
        // is then resolved again, because the controller may have gone in the meantime.
        co_await engine::NextFrame{};
        if (GameController* c = gc.Get()) c->CheckBanner();
    }(self));
}

void GameController::CreatePool() {
    // Pools are prepared only when units are pooled and the config is present. For each class only
    // the template of its first tier gets a pool, with a size of 1.
    if (!game().isUnitPooling || !baseGameConfig) return;
    auto prepare = [this](const std::vector<std::shared_ptr<Quenzo::ClassTierData>>& classes) {
        for (const auto& data : classes) {
            if (!data || data->tierConfig.empty() || !data->tierConfig.front()) continue;
            // A template is found by name, so two classes may name the same one; the HasPool test
            // keeps it from getting a second pool.
            if (BaseCharacter* t = FindUnitTemplate(data->tierConfig.front()->unitTemplate))
                if (!engine::ObjectPool::Instance().HasPool(&t->gameObject()))
                    engine::ObjectPool::Instance().CreatePool(&t->gameObject(), 1);
        }
    };
    prepare(baseGameConfig->classTierData);
    if (auto neutral = baseGameConfig->neutralUnits()) prepare(neutral->classTierData);
}

void GameController::CheckBanner() {
    Quenzo::ServicesController* hub = servicesController();
    if (!hub) return;
    // Without a canvas scaler the scale passed on is 1. Below, only the height of the two bars
    // changes, and their width is kept.
    const float height = hub->GetBannerHeight(canvasScaler ? canvasScaler->transform().localScale().y : 1.0f);
    for (auto* bar : {bottomBannerWhiteBar.Get(), bottomBannerWhiteBarIOS.Get()}) {
        if (!bar) continue;
        engine::RectTransform& rect = engine::RectTransform::Of(*bar);
        rect.SetSizeDelta({rect.sizeDelta().x, height});
    }
    SetShown(bottomBannerWhiteBar, false);
}

void GameController::BehaviourUpdate(float deltaTime) {
    // A buy-with-ad watched while no card could open opens its card now.
    if (m_IsAdCardPending && CanBuy()) {
        // Cleared before the call, so that if BuyUnitWithAd has to postpone the card again, its
        // new mark is not wiped out.
        m_IsAdCardPending = false;
        BuyUnitWithAd();
    }
    // DoUpdate can add or remove units, which would upset a loop over the live list, so a copy is
    // walked. A unit removed by an earlier one's update fails the Contains test and is skipped; a
    // unit added during the walk gets its first update on the next frame.
    m_UnitWalk.assign(listUnit.items().begin(), listUnit.items().end());
    for (const auto& entry : m_UnitWalk) {
        BaseCharacter* unit = entry.Get();
        if (unit && listUnit.Contains(unit)) unit->DoUpdate();
    }
    m_UnitWalk.clear();
}

// ---- events ---------------------------------------------------------------------------------------

void GameController::OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) {
    namespace GE = Quenzo::GameEvent;
    namespace SE = Quenzo::ServiceEvent;
    if (gameEvent == SE::COUNT_ONE_SEC) {
        // The countdown runs locally between two server time updates and is not stopped at 0, so
        // once the wait is over it goes on into negative values.
        --timeWatchAdTalentRemaining;
        ++timeCountFromLastCheckServerTime;
        if (GroupUpgradeTalent* panel = groupUpgradeTalent.Get()) panel->EnableButtonWatchAd(timeWatchAdTalentRemaining);
    } else if (gameEvent == GE::UPDATE_TIME_SERVER) {
        Quenzo::ServicesController* hub = servicesController();
        Root::ITimeServer* time = hub ? hub->TimeServer() : nullptr;
        if (!time || !playerSecret) return;
        const engine::DateTime now = time->GetTimeNowToLocal();
        engine::Log::Info("now:" + now.ToString());
        engine::Log::Info("nextTimeWatchAd:" + playerSecret->nextWatchAdTalentTime.ToString());
        // Sets the local countdown again from the server's clock, dropping the fraction of a
        // second. With the next ad due at 12:10:00 and now at 12:08:30 it becomes 90, and the
        // one-second event then takes it to 89, 88 and so on. A due time already past gives a
        // negative number.
        timeWatchAdTalentRemaining = static_cast<int64_t>((playerSecret->nextWatchAdTalentTime - now).TotalSeconds());
        timeCountFromLastCheckServerTime = 0;
        lastTimeServer = now;
    } else if (gameEvent == GE::SPAWN_UNITS || gameEvent == SE::INIT_AD_DONE) {
        // Both events run the same steps, so the layout and the ads are set up again on each of
        // them. The bar and buttons are arranged first, and that happens even when there is no ads
        // service.
        const bool noAds = IsNoAds();
        ToggleWhiteBannerBar(!noAds);
        Quenzo::ServicesController* hub = servicesController();
        Root::IAdsService* ads = hub ? hub->Ads() : nullptr;
        if (!ads) return;
        // An ad-free player has the banner hidden and leaves here, so no interstitial or reward ad
        // is loaded on this path.
        if (noAds) {
            ads->Hide(Root::AdsEnum::BANNER_BOTTOM);
            return;
        }
        ads->Load(Root::AdsEnum::INTERSTITIAL, nullptr);
        ads->Load(Root::AdsEnum::REWARD, nullptr);
        Handle<GameController> self(this);
        // The banner's height is applied from the callback, which may come after the controller
        // has gone, hence the handle.
        ads->Show(Root::AdsEnum::BANNER_BOTTOM, [self](const Root::AdsEventArgs&) {
            if (GameController* gc = self.Get()) gc->CheckBanner();
        });
        if (auto* mediation = dynamic_cast<Root::MediationAdsModule*>(ads)) mediation->ResetLoadCount();
    } else if (gameEvent == SE::REMOTE_CONFIG_LOADED) {
        SetRemoteConfigData();
    } else if (gameEvent == GE::SPAWN_NEUTRAL_UNIT) {
        OnSpawnNeutralUnit(param);
    }
}

bool GameController::IsNoAds() {
    // Without a services hub the answer is false, that is, ads count as on.
    Quenzo::ServicesController* hub = servicesController();
    // The VIP membership counts as ad-free too; it comes with the VIP feature.
    return hub && hub->IsConfigNoAds();
}

void GameController::ToggleWhiteBannerBar(bool toggle) {
    // The white bars and the bottom buttons move together: the group takes one of two positions
    // stored in GroupInit, so the buttons match the bar's presence.
    SetShown(bottomBannerWhiteBar, toggle);
    SetShown(bottomBannerWhiteBarIOS, toggle);
    GroupInit* init = groupInit.Get();
    if (engine::GameObject* group = init ? init->groupBottomButton.Get() : nullptr)
        group->transform().SetLocalPosition(toggle ? init->bottomGroupTransformWithBannerAds : init->bottomGroupTransformNoBannerAds);
}

void GameController::SetPopUpRateUsFromRemoteConfig() {
    // Only the value 2 selects the second popup; whatever else the config holds falls back to the
    // first.
    groupPopupRating = game().popupRateUsType == 2 ? groupPopupRating2 : groupPopupRating1;
}

void GameController::ResetHoldFight() {
    GroupInit* init = groupInit.Get();
    // The click button and the press trigger get opposite settings. If both were enabled, one tap
    // would run OnClickFight twice: on the press and again on the click.
    if (engine::Button* b = init ? init->buttonFight.Get() : nullptr) b->SetEnabled(game().isHoldFight);
    if (engine::EventTrigger* t = m_ButtonFightTrigger.Get()) t->SetEnabled(!game().isHoldFight);
}

// ---- state machine --------------------------------------------------------------------------------

void GameController::SetState(GameState gameState) {
    // Stored first, because OnStateChange reads the field and takes no argument. No transition is
    // refused here, and setting the current state again simply applies its visibility once more.
    currentGameState = gameState;
    OnStateChange();
}

void GameController::OnStateChange() {
    using S = GameState;
    const S s = currentGameState;
    Quenzo::Game& g = game();
    if (GroupInit* init = groupInit.Get()) {
        // The init group stays visible through PrepareToFight, but its bottom buttons are shown in
        // Init alone, so they disappear as soon as the preparation begins.
        SetShown(init->groupBottomButton, s == S::Init);
        init->gameObject().SetActive(s == S::Init || s == S::PrepareToFight);
    }
    if (GroupUnitCount* counts = groupUnitCount.Get())
        counts->gameObject().SetActive(g.isUnitCount && (s == S::Init || s == S::PrepareToFight || s == S::Fighting));
    StrengthBar* bar = strengthBar.Get();
    if (bar) bar->gameObject().SetActive(false);
    // A tutorial controller would hear here whether the pre-fight bar is hidden; the game has none yet.
    if (StrengthBar* mirror = strengthBarUI.Get()) {
        const int level = playerSecret ? playerSecret->level : 0;
        mirror->gameObject().SetActive(g.isHaveAdditionalStrengthBar && bar && bar->gameObject().activeSelf() && level != 1);
    }
    if (GroupFighting* fighting = groupFighting.Get()) fighting->gameObject().SetActive(s == S::Fighting);
    SetShown(buttonReplay, s == S::Fighting);
    if (GroupGameOver* screen = groupGameOver.Get()) screen->gameObject().SetActive(s == S::GameOver);
    // The parent is switched instead of the text, so whatever else sits under that parent is
    // hidden with the balance during a fight.
    if (engine::Text* money = textCurrentMoney.Get())
        if (engine::Transform* parent = money->transform().parent()) parent->gameObject().SetActive(s != S::Fighting);
    // The level's earnings show at game over, and during a fight only when isFixedMoneyLose is
    // off. In a PvP battle they stay hidden in both states.
    if (engine::Text* levelMoney = textCurrentLevelMoney.Get())
        levelMoney->gameObject().SetActive((s == S::GameOver || (s == S::Fighting && !g.isFixedMoneyLose)) && !IsFightPvp());
}

// ---- units ----------------------------------------------------------------------------------------

BaseCharacter* GameController::FindUnitTemplate(const std::string& name) const {
    // Matches the exact name of the template's object, and the first match wins, so template names
    // need to be unique. An unknown name gives null, which callers must handle.
    for (const auto& t : unitTemplates)
        if (t && t->gameObject().name == name) return t.Get();
    return nullptr;
}

BaseCharacter* GameController::InstantiateCharacter(CharacterClass unitClass, CharacterGroupTier tier) {
    Quenzo::Game& g = game();
    // The class is looked up before its tier row is asked for. From there the path is row,
    // template name, template, pooled instance; a missing row or template logs a warning and gives
    // null rather than a unit.
    const UnitValueConfig* row = g.unitClassData.ContainsKey(unitClass) ? g.GetUnitTypeData(unitClass, tier) : nullptr;
    if (!row) {
        engine::Log::Warning("AddUnit: " + CharacterClasses::Name(unitClass) + " has no row for " +
                             CharacterGroupTiers::Name(tier) + "; no unit made");
        return nullptr;
    }
    BaseCharacter* characterTemplate = FindUnitTemplate(row->unitTemplate);
    if (!characterTemplate) {
        engine::Log::Warning("AddUnit: no unit template \"" + row->unitTemplate + "\"; no unit made");
        return nullptr;
    }
    engine::GameObject* instance = engine::ObjectPool::Instance().Take(&characterTemplate->gameObject());
    auto* unit = instance ? instance->GetComponent<BaseCharacter>() : nullptr;
    if (!unit) return nullptr;
    // The instance may have served as another unit before, so its state is set back from the
    // template before anyone uses it.
    unit->ResetCharacter(*characterTemplate);
    return unit;
}

BaseCharacter* GameController::AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                       engine::Vector3 position, engine::Vector3 angles, engine::GameObject* parent) {
    // Nothing has been registered yet if this fails, so returning null leaves the lists and the
    // count as they were.
    BaseCharacter* unit = InstantiateCharacter(unitClass, tier);
    if (!unit) return nullptr;
    engine::Transform& t = unit->transform();
    // The parent comes first, so the position and angles set after it have the last word on where
    // the unit stands.
    t.SetParent(parent ? &parent->transform() : nullptr, true);
    t.SetPosition(position);
    t.SetEulerAngles(angles);
    unit->characterGroupTier = tier;
    unit->isEnemy = !isAlly;
    unit->SetIsBigUnit(unitClass == CharacterClass::GiantTanker);
    (isAlly ? listAlly : listEnemy).Add(unit);
    listUnit.Add(unit);
    if (centerPos) unit->centerPos = centerPos->transform().position();
    // DoStart comes after the side, tier and centre are set, so it can rely on them; the visuals
    // and the idle animation follow it.
    unit->DoStart();
    unit->SetVisualUnit(unitClass, tier);
    unit->SetIdle();
    UpdateUnitCountText();
    return unit;
}

void GameController::UpdateUnitCountText() {
    if (GroupUnitCount* counts = groupUnitCount.Get())
        counts->UpdateUnitCountText(static_cast<int>(listAlly.size()), static_cast<int>(listEnemy.size()));
}

int GameController::GetArmyIdleCount() const {
    int count = 0;
    // Counts allies that are alive and not yet active. With five allies, one of them dead and two
    // of the living active, the result is 2. Handles whose unit is gone are skipped.
    for (const auto& h : listAlly.items())
        if (const BaseCharacter* u = h.Get(); u && u->IsAlive() && !u->isActive) ++count;
    return count;
}

// ---- the board's unit factory -----------------------------------------------------------------------

engine::Component* GameController::AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                           engine::Vector3 position, engine::Vector3 angles, engine::Transform* parent) {
    // The type of the last argument selects the GameObject overload. Passing the Transform pointer
    // on would call this same method again without end.
    return AddUnit(isAlly, unitClass, tier, position, angles, parent ? &parent->gameObject() : static_cast<engine::GameObject*>(nullptr));
}

void GameController::RemoveUnit(engine::Component& component) {
    auto* unit = dynamic_cast<BaseCharacter*>(&component);
    if (!unit) return;
    // The unit is told first, while it is still in the lists. It then leaves them, and its object
    // goes back to the pool last, since from that moment it can be handed out as a new unit. A
    // component that is not a BaseCharacter is ignored.
    unit->OnSetDestroy();
    listUnit.Remove(unit);
    // The side is not checked: the unit is taken out of both side lists and the dead allies,
    // whichever of them hold it.
    listAlly.Remove(unit);
    listEnemy.Remove(unit);
    listDeadAlly.Remove(unit);
    engine::ObjectPool::Instance().Return(&unit->gameObject());
    UpdateUnitCountText();
}

namespace {
BaseCharacter* AsUnit(engine::Component& component) { return dynamic_cast<BaseCharacter*>(&component); }
void SetBody(BaseCharacter& unit, const engine::MaterialRef& material) {
    if (engine::Renderer* body = unit.bodyRenderer()) body->SetSharedMaterial(material);
}
}  // namespace

void GameController::SetNormalMaterial(engine::Component& component) {
    BaseCharacter* unit = AsUnit(component);
    if (!unit || !unit->materials) return;
    const CharacterMaterialsValue& m = *unit->materials;
    // Units of tiers 6 to 10 have a material for their own tier, and the others share the common
    // ally one. isEnemy is not consulted, so this suits units of the player's side.
    SetBody(*unit, unit->IsUnitTier6To10() ? m.GetAllyHighTierMaterial(unit->characterGroupTier) : m.GetAliveAllyMat());
    unit->SetItemNormal();
}

void GameController::SetDisableMergeMaterial(engine::Component& component) {
    BaseCharacter* unit = AsUnit(component);
    if (!unit || !unit->materials) return;
    SetBody(*unit, unit->materials->allyDisableMerge);
    unit->SetItemDisableMerge();
}

void GameController::SetAnimFloating(engine::Component& component, bool isFloating) {
    BaseCharacter* unit = AsUnit(component);
    if (!unit) return;
    if (isFloating) {
        // The running animation is cancelled before the other one starts, in both directions, so
        // idle and floating do not run on the same unit together.
        unit->CancelAnimIdle();
        unit->SetFloating();
    } else {
        unit->CancelAnimFloating();
        unit->SetIdle();
    }
}

void GameController::SetMerged(engine::Component& component) {
    if (BaseCharacter* unit = AsUnit(component)) unit->PlayStartFx();
}

void GameController::SetPossibleMergeEffect(engine::Component& component, CharacterMergeEffectState state) {
    if (BaseCharacter* unit = AsUnit(component)) unit->SetPossibleMerge(state);
}

// ---- money ----------------------------------------------------------------------------------------

int64_t GameController::Balance() const {
    const Quenzo::PlayerSecret* player = playerSecret ? playerSecret : Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    // A record whose money has not been created yet counts as a balance of 0.
    return player->safeMoney ? player->safeMoney->GetValue() : 0;
}

int64_t GameController::currentLevelMoney() {
    // Reading creates the value at 0 when it does not exist, which is why this getter is not
    // const.
    if (!m_SafeCurrentLevelMoney) m_SafeCurrentLevelMoney.emplace(0);
    return m_SafeCurrentLevelMoney->GetValue();
}

void GameController::setCurrentLevelMoney(int64_t money) {
    if (m_SafeCurrentLevelMoney)
        m_SafeCurrentLevelMoney->SetValue(money);
    else
        m_SafeCurrentLevelMoney.emplace(money);
}

void GameController::AddMoney(int64_t money, std::function<void()> action, float timeDelay) {
    Quenzo::PlayerSecret& player = playerSecret ? *playerSecret : *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (!player.safeMoney) player.safeMoney.emplace(0);
    // The balance grows at once, before the coin effect or the callback. totalMoney follows
    // additions but not spending: from balance 100 and total 500, adding 50 gives 150 and 550, and
    // using 30 afterwards gives 120 and 550.
    player.safeMoney->SetValue(player.safeMoney->GetValue() + money);
    player.totalMoney += money;
    // With the coin burst, the balance text is not redrawn here and the action waits timeDelay.
    // Otherwise, and for zero or negative amounts, the text is redrawn and the action runs before
    // this method returns.
    if (money > 0 && game().isEffectCoinBurst) {
        if (EffectCoinClaim* coins = effectCoinClaim.Get()) coins->SpawnEffect(money);
        // Real time: the money callback ignores the time scale.
        if (action) Invoke(timeDelay, std::move(action), true);
    } else {
        UpdateMoneyText();
        if (action) action();
    }
    // Listeners run at once on both paths, so with a coin burst they come before a delayed action.
    // A listener must not change onUpdateMoney itself while this loop walks it.
    for (auto& listener : onUpdateMoney)
        if (listener) listener();
}

void GameController::UseMoney(int64_t money) {
    Quenzo::PlayerSecret& player = playerSecret ? *playerSecret : *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (!player.safeMoney) player.safeMoney.emplace(0);
    // Subtracts without looking at the balance, which can therefore go below zero. Callers that
    // have not checked the price themselves should go through CheckAndUseMoney.
    player.safeMoney->SetValue(player.safeMoney->GetValue() - money);
    UpdateMoneyText();
    for (auto& listener : onUpdateMoney)
        if (listener) listener();
}

bool GameController::CheckEnoughMoney(int64_t money) { return Balance() >= money; }

bool GameController::CheckAndUseMoney(int64_t money) {
    // A balance equal to the price is enough: 100 against a price of 100 passes and leaves 0. On a
    // refusal nothing changes and no listener runs.
    if (!CheckEnoughMoney(money)) return false;
    UseMoney(money);
    return true;
}

// Adds to the level's earnings, not to the player's balance. Going through SetTempMoney makes the
// label and its bounce follow the new sum.
void GameController::AddTempMoney(int64_t money) { SetTempMoney(money + currentLevelMoney()); }

void GameController::SetTempMoney(int64_t money) {
    // The amount is stored before the label is looked up, so a scene without the label still keeps
    // the right sum.
    setCurrentLevelMoney(money);
    engine::Text* text = textCurrentLevelMoney.Get();
    if (!text) return;
    text->text = engine::NumberText::ToString(money);
    // The label jumps to 1.4 times its size and shrinks back to 1 in 0.2 seconds. Setting the
    // scale outright gives each change the same starting size, even while an earlier shrink is
    // still running.
    text->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    m_Session.Keep(engine::Tweens::Scale(text->transform(), 1.0f, 0.2f));
}

void GameController::AddSlotMachineMoney(int64_t money) {
    // The payout belongs to the battle that ended; a late call after the next set-up adds nothing.
    if (currentGameState != GameState::GameOver) return;
    // The count starts from the earnings at this moment and ends at from + money: 200 with a
    // payout of 300 runs from 200 to 500 in one second. The stored earnings themselves move with
    // it, so a reader in between sees a partial sum.
    const int64_t from = currentLevelMoney();
    Handle<GameController> self(this);
    engine::Tween count = engine::Tweens::FromTo([this] { return currentLevelMoney(); },
                                                  [this](int64_t v) {
                                                      setCurrentLevelMoney(v);
                                                      if (engine::Text* text = textCurrentLevelMoney.Get())
                                                          text->text = engine::NumberText::ToString(v);
                                                  },
                                                  from, from + money, 1.0f)
                              .SetEase(engine::Ease::OutQuad)
                              .SetTarget(this)
                              .OnComplete(m_Session.Bind([self] {
                                  // The state is tested again because a second has passed: if the
                                  // player has already left the game-over screen, the payout step
                                  // is skipped.
                                  GameController* gc = self.Get();
                                  if (gc && gc->currentGameState == GameState::GameOver) gc->PayoutAfterWheel();
                              }));
    m_Session.Keep(count);
}

void GameController::UpdateMoneyText() {
    if (engine::Text* text = textCurrentMoney.Get()) text->text = engine::NumberText::ToString(Balance());
}

// The plain recruit price. The buy button's label and its enabling use the price with talents
// applied instead, so the two can differ.
int64_t GameController::CurrentPrice() { return formulaController().CurrentRecruitPrice(); }
int64_t GameController::CurrentPriceLand() { return formulaController().CurrentBuyLandPrice(); }
int64_t GameController::CurrentUpgradeTalentPrice() { return formulaController().CurrentUpgradeTalentPrice(); }

void GameController::UpdatePriceText() {
    FormulaController& formula = formulaController();
    // Must be the same price that CheckEnableButtonBuy tests, or the button could show an amount
    // that does not match its enabled state.
    const std::string price = engine::NumberText::ToString(formula.CurrentRecruitPriceTalentApply());
    if (GroupInit* init = groupInit.Get()) {
        init->SetTextPriceUnit(price);
        init->SetTextPriceLand(engine::NumberText::ToString(CurrentPriceLand()));
    }
    if (GroupUpgradeTalent* panel = groupUpgradeTalent.Get())
        panel->SetBuyPrice(engine::NumberText::ToString(CurrentUpgradeTalentPrice()));
}

void GameController::CheckEnableButtonBuy() {
    // The prices are redrawn before the buttons are judged, so a single call brings both up to
    // date. It also runs as a listener on each money change, and a group missing from the scene is
    // skipped.
    UpdatePriceText();
    FormulaController& formula = formulaController();
    if (GroupInit* init = groupInit.Get()) {
        init->EnableButtonBuyUnit(CheckEnoughMoney(formula.CurrentRecruitPriceTalentApply()));
        init->EnableButtonBuyLand(CheckEnoughMoney(CurrentPriceLand()));
    }
    if (GroupUpgradeTalent* panel = groupUpgradeTalent.Get()) panel->EnableButtonBuy(CheckEnoughMoney(CurrentUpgradeTalentPrice()));
}
