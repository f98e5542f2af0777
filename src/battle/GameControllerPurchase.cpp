// The battle controller's unit purchase (one card, or the choose-one offer with its ad and gold
// options), its resume at the start, the land purchase, and what the claim-reward path asks of it.
//
// Where a purchase acts:
// - buy, buy-with-ad and land act only in Init with no card open (the fight press leaves the bar
//   between battles visible until the fight starts, and a rewarded result may come back late);
// - a watched buy-with-ad whose result comes back outside Init, or with a card open, keeps its
//   card: it opens at the next frame in Init with no card open;
// - a choose-one offer settles once: its first claim, watched ad or gold closes it; a second ad is
//   not started while one is open; an ad result for a closed offer grants nothing;
// - a card survives a level set-up (it is paid for): InitLevel returns to OpeningCard after it.
#include "battle/GameController.h"

#include "balance/FormulaController.h"
#include "battle/EffectToast.h"
#include "battle/GroupInit.h"
#include "battle/GroupOpenCard.h"
#include "battle/SpawnArea.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "services/DataController.h"
#include "services/ServicesController.h"
#include "state/FormulaData.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/SaveClaimData.h"

using engine::Handle;

namespace {

int32_t ClassValue(CharacterClass c) { return static_cast<int32_t>(c); }

}  // namespace

Quenzo::AnalyticParamsPtr GameController::LevelParams(Quenzo::AnalyticParamsPtr params) const {
    if (!params) params = std::make_shared<Quenzo::AnalyticParams>();
    params->Set("level", static_cast<int32_t>(playerSecret->level + 1));
    params->Set("level_offset", Quenzo::NumberConvert::FloorToInt(playerSecret->levelOffset));
    return params;
}

void GameController::SavePlayerData() {
    if (Quenzo::DataController* data = Controllers::Get<Quenzo::DataController>()) data->SaveData();
}

CharacterClass GameController::GetNextAllyClass() {
    return game().GetNextUnitClass(playerSecret->level + 1, playerSecret->numberCardBuy);
}

bool GameController::CanBuy() const { return currentGameState == GameState::Init && !m_IsCardOpen; }

// ---- buy buttons ------------------------------------------------------------------------------------

void GameController::OnClickBuyUnit() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (!CanBuy()) return;
    if (!CheckAndUseMoney(formulaController().CurrentRecruitPriceTalentApply())) return;
    Quenzo::Game& g = game();
    g.isBuyUnitInThisFight = true;
    auto params = Quenzo::MakeAnalyticParams({{"unit", ClassValue(GetNextAllyClass())}, {"price", CurrentPrice()}});
    PushEvent("click_buy_unit", 1.0f, LevelParams(params));
    RaiseDailyMission(&DailyMissionSet::buyUnit3, 1);
    OpenCardChoice();
}

void GameController::OpenCardChoice() {
    Quenzo::Game& g = game();
    if (g.CountClassUnlock(playerSecret->level + 1) > 2 && g.openCardType != Quenzo::OpenCardType::OneCard)
        ShowBuyUnitWithAdEffect();
    else
        ShowBuyUnitEffect();
    CheckEnableButtonBuy();
}

void GameController::OnClickShowAdsBuyUnit() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (!CanBuy() || m_IsBuyAdShowing || m_IsAdCardPending) return;
    Quenzo::ServicesController* hub = servicesController();
    if (!hub) return;
    m_IsBuyAdShowing = true;
    Handle<GameController> self(this);
    hub->ShowRewardAds(
        [self] {
            GameController* gc = self.Get();
            if (!gc) return;
            gc->m_IsBuyAdShowing = false;
            if (gc->CanBuy())
                gc->BuyUnitWithAd();
            else
                gc->m_IsAdCardPending = true;  // opens at the next Init with no card open
        },
        // A failed or skipped ad grants nothing; only the button becomes free again.
        [self] {
            if (GameController* gc = self.Get()) gc->m_IsBuyAdShowing = false;
        });
}

void GameController::BuyUnitWithAd() {
    Quenzo::Game& g = game();
    g.isBuyUnitInThisFight = true;
    g.isBuyUnitAdsInThisFight = true;
    ++playerSecret->numberCardBuyWithAds;
    PushEvent("show_reward_ads_buy_unit", 1.0f,
              LevelParams(Quenzo::MakeAnalyticParams({{"unit", ClassValue(GetNextAllyClass())}})));
    RaiseDailyMission(&DailyMissionSet::buyUnit3, 1);
    OpenCardChoice();
    if (g.isBouncyButtonShowAdsBuyUnit)
        if (GroupInit* init = groupInit.Get()) init->AnimateButtonFight();
}

void GameController::OnClickBuyLand() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (!CanBuy()) return;
    if (!CheckAndUseMoney(CurrentPriceLand())) return;
    ++playerSecret->currentPriceUnitCount;
    Quenzo::Events::Raise(Quenzo::GameEvent::UNLOCK_NEW_SLOT);
}

// ---- the cards --------------------------------------------------------------------------------------

void GameController::ShowBuyUnitEffect() {
    SetState(GameState::OpeningCard);
    ++playerSecret->numberCardBuy;
    UpdateUnitCountText();
    CharacterClass next = GetNextAllyClass();
    if (playerSecret->isFirstUnitBuyByUnlock) {
        next = playerSecret->lastClassUnlock;
        playerSecret->isFirstUnitBuyByUnlock = false;
    }
    playerSecret->Claims().purchaseUnit = std::vector<Quenzo::ClaimData>{{ClassValue(next), 0, 0.0f}};
    SavePlayerData();
    Quenzo::Events::Raise(Quenzo::GameEvent::START_BUY_UNIT);
    OpenOneCard(next);
}

void GameController::ShowBuyUnitWithAdEffect() {
    SetState(GameState::OpeningCard);
    ++playerSecret->numberCardBuy;
    UpdateUnitCountText();
    Quenzo::Game& g = game();
    const int level = playerSecret->level + 1;
    CharacterClass next = g.GetNextUnitClass(level, playerSecret->numberCardBuy);
    if (playerSecret->isFirstUnitBuyByUnlock) {
        next = playerSecret->lastClassUnlock;
        playerSecret->isFirstUnitBuyByUnlock = false;
    }
    Quenzo::OpenCardType type = g.openCardType;
    if (g.haveLowChanceToBuy2StarUnit && engine::Random::Range(0.0f, 1.0f) < 0.7f) type = Quenzo::OpenCardType::TwoTier1;
    CharacterClass secondClass;
    CharacterGroupTier secondTier;
    if (type == Quenzo::OpenCardType::TwoTier1) {
        secondClass = g.GetNextUnitClass(level, 0, next);
        secondTier = CharacterGroupTier::Tier1;
    } else {
        secondClass = g.GetRandomUnitClassByRatio(level);
        secondTier = CharacterGroupTier::Tier2;
    }
    playerSecret->Claims().purchaseUnit = std::vector<Quenzo::ClaimData>{
        {ClassValue(next), 0, 0.0f}, {ClassValue(secondClass), static_cast<int>(secondTier), 0.0f}};
    SavePlayerData();
    Quenzo::Events::Raise(Quenzo::GameEvent::START_BUY_UNIT);
    OpenChooseOne(next, secondClass, secondTier);
}

void GameController::OpenOneCard(CharacterClass next) {
    m_IsCardOpen = true;
    Handle<GameController> self(this);
    auto claim = [self, next] {
        GameController* gc = self.Get();
        if (!gc || !gc->m_IsCardOpen) return;
        gc->playerSecret->Claims().purchaseUnit.reset();
        gc->game().SetNextSpawnUnitData(next, CharacterGroupTier::Tier1);
        gc->FinishPurchase(next, false);
    };
    if (GroupOpenCard* panel = groupOpenCard.Get())
        panel->OpenCard(next, claim);
    else
        claim();  // no panel in the scene: the card is accepted at once
}

void GameController::OpenChooseOne(CharacterClass next, CharacterClass secondClass, CharacterGroupTier secondTier) {
    m_IsCardOpen = true;
    const uint64_t offer = m_OpenOffer = ++m_OfferSerial;
    // The gold option: paying users, a Tier2 second card, an even draw, and the balance for 80 %.
    int64_t priceGold = 0;
    bool offerGold = false;
    if (game().userClass != Quenzo::UserClassification::Free && secondTier == CharacterGroupTier::Tier2) {
        const int32_t d = rng().Range(0, 2);
        priceGold = FormulaData::TruncateToLong(static_cast<float>(formulaController().CurrentRecruitPriceTalentApply()) * 0.8f);
        offerGold = d == 1 && CheckEnoughMoney(priceGold);
    }
    Handle<GameController> self(this);
    auto claim = [self, offer, next] {
        GameController* gc = self.Get();
        if (!gc || gc->m_OpenOffer != offer) return;
        gc->m_OpenOffer = 0;
        gc->playerSecret->Claims().purchaseUnit.reset();
        gc->game().SetNextSpawnUnitData(next, CharacterGroupTier::Tier1);
        gc->FinishPurchase(next, true);
    };
    auto ad = [self, offer, next, secondClass, secondTier] {
        GameController* gc = self.Get();
        Quenzo::ServicesController* hub = gc ? gc->servicesController() : nullptr;
        if (!hub || gc->m_OpenOffer != offer || gc->m_OfferAdFor != 0) return;
        gc->m_OfferAdFor = offer;
        hub->ShowRewardAds(
            [self, offer, next, secondClass, secondTier] {
                GameController* c = self.Get();
                if (!c) return;
                if (c->m_OfferAdFor == offer) c->m_OfferAdFor = 0;
                c->AcceptChoice(offer, next, secondClass, secondTier, "show_reward_ads_choose_one");
            },
            // A failed or skipped ad leaves the offer open.
            [self, offer] {
                if (GameController* c = self.Get())
                    if (c->m_OfferAdFor == offer) c->m_OfferAdFor = 0;
            });
    };
    std::function<void()> gold;
    if (offerGold)
        gold = [self, offer, next, secondClass, secondTier, priceGold] {
            GameController* gc = self.Get();
            if (!gc || gc->m_OpenOffer != offer) return;
            // The balance was tested when the offer opened; nothing spends gold while it is open.
            gc->UseMoney(priceGold);
            gc->AcceptChoice(offer, next, secondClass, secondTier, "show_gold_choose_one");
        };
    if (GroupOpenCard* panel = groupOpenCard.Get())
        panel->OpenCardChooseOne(next, secondClass, claim, ad, gold, secondTier, priceGold);
    else
        claim();
}

void GameController::AcceptChoice(uint64_t offer, CharacterClass next, CharacterClass secondClass,
                                  CharacterGroupTier secondTier, const char* choiceEvent) {
    if (m_OpenOffer != offer) return;  // already settled: a late result grants nothing
    m_OpenOffer = 0;
    playerSecret->Claims().purchaseUnit.reset();
    game().SetNextSpawnUnitData(secondClass, secondTier);
    PushEvent(choiceEvent, 1.0f,
              Quenzo::MakeAnalyticParams({{"pre-unit", ClassValue(next)},
                                          {"unit", ClassValue(secondClass)},
                                          {"tier", static_cast<int32_t>(secondTier)}}));
    FinishPurchase(next, true);
}

void GameController::FinishPurchase(CharacterClass next, bool hidePanel) {
    PushEvent("accept_unit", 1.0f, LevelParams(Quenzo::MakeAnalyticParams({{"unit", ClassValue(next)}})));
    m_IsCardOpen = false;
    SetState(GameState::Init);
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS_BUY);
    game().ResetRandomUnitSeed();
    if (hidePanel)
        if (GroupOpenCard* panel = groupOpenCard.Get()) panel->gameObject().SetActive(false);
}

void GameController::ShowBuyUnitFromSaveClaim() {
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    Quenzo::SaveClaimData& claims = playerSecret->Claims();
    if (!claims.purchaseUnit || claims.purchaseUnit->empty()) return;
    // A saved purchase wins over the other pending claims (a claim-reward sequence is not one).
    const std::vector<Quenzo::ClaimData> purchase = *claims.purchaseUnit;
    claims.ClearAll();
    claims.purchaseUnit = purchase;
    // The card is paid for and on screen: the state is OpeningCard, not Init, so that nothing else
    // (fight, buy) acts behind it; the card count is not raised again.
    SetState(GameState::OpeningCard);
    Quenzo::Events::Raise(Quenzo::GameEvent::START_BUY_UNIT);
    const auto next = static_cast<CharacterClass>(purchase[0].claimType);
    if (purchase.size() == 1) {
        OpenOneCard(next);
        return;
    }
    OpenChooseOne(next, static_cast<CharacterClass>(purchase[1].claimType),
                  static_cast<CharacterGroupTier>(purchase[1].claimValue));
}

// ---- the claim-reward path's host and board ---------------------------------------------------------

EffectToast* GameController::RewardToast() { return effectToast.Get(); }

// A watched buy-with-ad's card is about to open: it goes first.
bool GameController::IsReadyForClaim() { return CanBuy() && !m_IsAdCardPending; }

int GameController::GetCountEmptySpawnPosition() {
    Quenzo::SpawnArea* board = game().spawnArea.Get();
    return board ? board->GetCountEmptySpawnPosition() : 0;
}

void GameController::UnlockNextSlot() {
    if (Quenzo::SpawnArea* board = game().spawnArea.Get()) board->UnlockNextSlot();
}
