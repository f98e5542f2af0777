/*
 * Sells random talent upgrades for money or for a rewarded ad and shows the result. Both ways
 * check CanUpgrade first and then meet in UpgradeRandomTalent, which has the talent controller
 * draw a talent and opens the reveal card. Closing the reveal refreshes the grid from the player's
 * saved levels. The battle controller supplies the price, takes the money and holds the ad
 * cooldown. Controllers are looked up on each use, and most actions simply do less when one is
 * absent.
 */
#include "battle/GroupUpgradeTalent.h"

#include <cstdio>

#include "battle/CardTalent.h"
#include "battle/GameController.h"
#include "battle/GroupInit.h"
#include "battle/TalentItemUI.h"
#include "battle/UpgradeTalentController.h"
#include "battle/SceneUi.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "core/Tooltip.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "services/AnalyticParams.h"
#include "services/ServicesController.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using SceneUi::SetShown;

namespace {
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}
Quenzo::ServicesController* Hub() { return Quenzo::ServicesController::s_Instance; }
}  // namespace

UpgradeTalentController* GroupUpgradeTalent::Talents() { return Controllers::Get<UpgradeTalentController>(); }
GameController* GroupUpgradeTalent::Battle() { return Controllers::Get<GameController>(); }

const std::vector<TalentItemUI*>& GroupUpgradeTalent::Cells() {
    if (!m_CellsBuilt) {
        // Set before the grid is looked up, so the search happens once: without a grid the list
        // stays empty, and cells added to the grid later are not picked up. The list holds plain
        // pointers, so the cells must live as long as the panel uses them.
        m_CellsBuilt = true;
        if (engine::GameObject* grid = gridLayoutGroup.Get()) m_Cells = grid->GetComponentsInChildren<TalentItemUI>(true);
    }
    return m_Cells;
}

TalentItemUI* GroupUpgradeTalent::Cell(TalentType talentType) {
    for (TalentItemUI* cell : Cells())
        if (cell->talentType == talentType) return cell;
    return nullptr;
}

void GroupUpgradeTalent::Awake() {
    engine::Handle<GroupUpgradeTalent> self(this);
    // Turns a member function into a button callback that goes through a handle, so a press
    // arriving after the panel is gone does nothing.
    auto call = [self](void (GroupUpgradeTalent::*handler)()) {
        return [self, handler] {
            if (GroupUpgradeTalent* panel = self.Get()) (panel->*handler)();
        };
    };
    if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener(call(&GroupUpgradeTalent::Hide));
    if (engine::Button* b = buttonBuy.Get()) b->onClick.AddListener(call(&GroupUpgradeTalent::ClickUpgradeTalent));
    if (engine::Button* b = buttonWatchAd.Get()) b->onClick.AddListener(call(&GroupUpgradeTalent::ClickWatchAd));
    if (engine::Button* b = buttonClaimTalentCard.Get()) b->onClick.AddListener(call(&GroupUpgradeTalent::CloseReveal));
    for (TalentItemUI* cell : Cells()) {
        engine::Handle<TalentItemUI> c(cell);
        cell->onClickButtonTalent = [self, c] {
            GroupUpgradeTalent* panel = self.Get();
            TalentItemUI* item = c.Get();
            if (panel && item) panel->OnClickTalent(*item);
        };
    }
}

void GroupUpgradeTalent::Show() {
    // The grid is refreshed before the panel becomes visible, so old levels do not flash up.
    UpdateTalentItems();
    gameObject().SetActive(true);
    const Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    if (Quenzo::ServicesController* hub = Hub())
        hub->PushEvent("click_talents", 1.0f,
                       Quenzo::MakeAnalyticParams({{"level", static_cast<int32_t>(player.level + 1)},
                                                   {"level_offset", player.levelOffset}}));
}

void GroupUpgradeTalent::Hide() { gameObject().SetActive(false); }

// Without a talent controller the answer is no, which makes UpdateTalentItems show the maximum
// look and hide both the buy and the ad button.
bool GroupUpgradeTalent::CanUpgrade() {
    UpgradeTalentController* talents = Talents();
    return talents && !talents->IsUpgradeMax() && talents->IsAnyTalentDrawable();
}

void GroupUpgradeTalent::UpdateTalentItems() {
    UpgradeTalentController* talents = Talents();
    const Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    const int count = talents ? talents->UpgradeTalentCount() : 0;
    const bool max = !CanUpgrade();
    const std::string times = engine::NumberText::ToString(static_cast<int32_t>(count));
    SetText(upgradeCountText, "Upgraded " + times + " times");
    SetText(upgradeMaxText, "Upgraded " + times + " times (MAX)");
    SetShown(upgradeCountText, !max);
    SetShown(buttonBuy, !max);
    SetShown(buttonWatchAd, !max && game.isHaveWatchAdTalents);
    SetShown(upgradeMaxText, max);
    Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    for (TalentItemUI* cell : Cells()) {
        cell->SetAbTestTalent(game.isHaveDispatchTalent);
        if (cell->talentType == TalentType::NumGroupAllySend) cell->gameObject().SetActive(game.isHaveDispatchTalent);
        const int level = player.GetTalentLevel(cell->talentType);
        const auto* row = talents ? talents->FindRow(cell->talentType) : nullptr;
        // A talent without a table row does not count as being at its maximum. With a row whose
        // maxLevel is 5, level 4 shows as normal and level 5 as full.
        cell->SetLevel(level, row && level >= row->maxLevel);
    }
}

void GroupUpgradeTalent::ClickUpgradeTalent() {
    GameController* gc = Battle();
    UpgradeTalentController* talents = Talents();
    // This check has to stand before the payment, because CheckAndUseMoney takes the money and
    // nothing here gives it back.
    if (!gc || !talents || !CanUpgrade()) return;
    if (gc->CheckAndUseMoney(gc->CurrentUpgradeTalentPrice())) UpgradeRandomTalent();
}

// Returns the talent that was raised, or None when there is no controller or nothing could be
// drawn. It takes no payment itself; callers settle that beforehand.
TalentType GroupUpgradeTalent::UpgradeRandomTalent() {
    UpgradeTalentController* talents = Talents();
    if (!talents) return TalentType::None;
    const TalentType talent = talents->UpgradeTalent(TalentType::Random);
    if (talent == TalentType::None) {
        // Nothing was drawn, so the grid is refreshed at once, as no reveal will open whose
        // closing would do it.
        UpdateTalentItems();
        return talent;
    }
    // Under auto play the upgrade counts but no reveal opens, since it would wait for a claim
    // press.
    if (Quenzo::Pool::Get<Quenzo::Game>()->isAutoPlay) return talent;
    SetShown(groupOpenCardTalent.Get(), true);
    // Hidden until the card reports that it has opened, so the reveal cannot be claimed away in
    // the middle of its animation.
    SetShown(buttonClaimTalentCard, false);
    if (CardTalent* card = cardTalent.Get()) {
        engine::Handle<GroupUpgradeTalent> self(this);
        card->OpenCard(talent, [self] {
            if (GroupUpgradeTalent* panel = self.Get()) SetShown(panel->buttonClaimTalentCard, true);
        });
    }
    if (GameController* gc = Battle()) gc->CheckEnableButtonBuy();
    return talent;
}

void GroupUpgradeTalent::ClickWatchAd() {
    Quenzo::ServicesController* hub = Hub();
    if (!hub || !CanUpgrade()) return;
    engine::Handle<GroupUpgradeTalent> self(this);
    hub->ShowRewardAds(
        [self] {
            // The reward arrives some time after the press, so the panel is looked up again and
            // the draw is repeated from the current state, which may yield None even though
            // CanUpgrade held earlier.
            GroupUpgradeTalent* panel = self.Get();
            if (!panel) return;
            const TalentType talent = panel->UpgradeRandomTalent();
            if (GameController* gc = panel->Battle()) gc->ResetTimeWatchAdTalent();
            if (talent == TalentType::None) return;
            // Read after the upgrade, so the event carries the level the talent has now.
            const int level = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->GetTalentLevel(talent);
            if (Quenzo::ServicesController* h = Hub())
                h->PushEvent("show_reward_ads_buy_talent", static_cast<float>(static_cast<int>(talent)),
                             UpgradeTalentController::TalentParams(talent, level));
        },
        nullptr);
}

void GroupUpgradeTalent::EnableButtonBuy(bool isEnoughMoney) {
    SetShown(buttonBuyNormal, isEnoughMoney);
    SetShown(buttonBuyNotEnough, !isEnoughMoney);
    GameController* gc = Battle();
    GroupInit* init = gc ? gc->groupInit.Get() : nullptr;
    if (!init) return;
    UpgradeTalentController* talents = Talents();
    const engine::Button* talentsButton = init->buttonUpgradeTalent.Get();
    // The note on the talents button needs all of these at once: a pressable button, enough money,
    // a talent controller below its maximum and talents switched on in the game settings.
    const bool note = talentsButton && talentsButton->interactable() && isEnoughMoney && talents && !talents->IsUpgradeMax() &&
                      Quenzo::Pool::Get<Quenzo::Game>()->isHaveTalents;
    SetShown(init->imageTalentNote.Get(), note);
}

std::string GroupUpgradeTalent::CooldownText(int64_t seconds) {
    char text[32];
    // Both parts have at least two digits and hours are not split off: 125 gives "02:05" and 3661
    // gives "61:01".
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    return text;
}

void GroupUpgradeTalent::EnableButtonWatchAd(int64_t timeRemaining) {
    // Zero and negative remaining times both mean the ad is ready, so a late update cannot show a
    // negative clock.
    const bool free = timeRemaining <= 0;
    SetShown(buttonWatchAdNormal, free);
    SetShown(buttonWatchAdCooldown, !free);
    if (engine::Button* b = buttonWatchAd.Get()) b->SetInteractable(free);
    const std::string text = free ? std::string("FREE") : CooldownText(timeRemaining);
    // Both looks get the same text, so whichever one is shown is up to date.
    SetText(buttonWatchAdText, text);
    SetText(buttonWatchAdTextDisable, text);
}

void GroupUpgradeTalent::SetBuyPrice(const std::string& price) {
    SetText(buttonBuyText, price + " <sprite=\"coin\" index=0>");
    SetText(buttonBuyTextDisable, price);
}

void GroupUpgradeTalent::OnClickTalent(TalentItemUI& cell) {
    cell.EffectBounce();
    UpgradeTalentController* talents = Talents();
    if (Tooltip* tooltip = talentTooltip.Get())
        tooltip->ShowToolTip(cell.TooltipPosition(), cell.tooltipBackgroundType, TalentTable::GetTalentName(cell.talentType),
                             talents ? talents->GetTalentDescription(cell.talentType) : std::string());
    const int level = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->GetTalentLevel(cell.talentType);
    if (Quenzo::ServicesController* hub = Hub())
        hub->PushEvent("click_talent", static_cast<float>(static_cast<int>(cell.talentType)),
                       UpgradeTalentController::TalentParams(cell.talentType, level));
}

void GroupUpgradeTalent::CloseReveal() {
    SetShown(groupOpenCardTalent.Get(), false);
    // The card still knows which talent it revealed, so that talent's cell bounces once the view
    // is out of the way.
    if (CardTalent* card = cardTalent.Get())
        if (TalentItemUI* cell = Cell(card->currentTalentType)) cell->EffectBounce();
    // A successful upgrade leaves the grid alone, so the new level and upgrade count first appear
    // here.
    UpdateTalentItems();
}
