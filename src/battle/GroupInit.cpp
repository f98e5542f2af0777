/*
 * Keeps the looks of the button bar in step with money, board room, talents and connection, and
 * decides which button pulses. The two purchase updates follow one path: stop the old pulse,
 * choose the looks, perhaps start a new pulse, then let the fight button pulse if neither purchase
 * button does. The pulse helpers are static and share one map of resting scales, while each tween
 * stays with its caller, who passes it in and stores the returned one.
 */
#include "battle/GroupInit.h"

#include "battle/HeldTween.h"
#include "battle/SetShown.h"
#include "battle/SpawnArea.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "state/Game.h"

std::map<uint64_t, engine::Vector3> GroupInit::m_DictScaleOriginal;

namespace {
bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeSelf(); }
}  // namespace

// The caller's tween is killed and cleared even when the button is null, so an empty tween comes
// back in that case.
engine::Tween GroupInit::AnimateButton(engine::GameObject* button, engine::Tween& tween, float scale, float duration) {
    KillHeld(tween);
    tween = {};
    if (!button) return tween;
    engine::Transform& t = button->transform();
    // try_emplace writes on the first pulse alone. A button caught mid-swing at 1.05 therefore
    // still counts as resting at its recorded 1.0, and with a factor of 1.1 the target stays 1.1
    // instead of growing with each restart.
    auto [it, first] = m_DictScaleOriginal.try_emplace(button->GetInstanceID(), t.localScale());
    (void)first;
    tween = engine::Tweens::Scale(t, it->second * scale, duration).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
    return tween;
}

// A button that never pulsed has no entry and keeps whatever scale it has.
void GroupInit::StopAnimateButton(engine::GameObject* button, engine::Tween& tween) {
    KillHeld(tween);
    tween = {};
    if (!button) return;
    auto it = m_DictScaleOriginal.find(button->GetInstanceID());
    if (it != m_DictScaleOriginal.end()) button->transform().SetLocalScale(it->second);
}

// On false the output scale is left untouched.
bool GroupInit::RestingScale(const engine::GameObject* button, engine::Vector3& scale) {
    if (!button) return false;
    auto it = m_DictScaleOriginal.find(button->GetInstanceID());
    if (it == m_DictScaleOriginal.end()) return false;
    scale = it->second;
    return true;
}

void GroupInit::OnDestroy() {
    for (engine::Tween* t : {&m_ButtonFightTween, &m_ButtonBuyTween, &m_ButtonBuyLandTween}) KillHeld(*t);
}

void GroupInit::UpdateButtonTalent(bool isHaveTalent, bool unlock) {
    if (engine::Text* text = buttonUpgradeTalentText.Get())
        text->text = !isHaveTalent ? "COMING SOON" : unlock ? "TALENTS" : "UNLOCK Lv20";
    // The normal look needs both flags. With talents present but locked, the label reads "UNLOCK
    // Lv20", the button takes no clicks and the locked looks show.
    const bool normal = isHaveTalent && unlock;
    if (engine::Button* b = buttonUpgradeTalent.Get()) b->SetInteractable(normal);
    SetShown(buttonUpgradeTalentNormal, normal);
    SetShown(imageUpgradeTalentNormal, normal);
    SetShown(buttonUpgradeTalentNotUnlock, !normal);
    SetShown(imageUpgradeTalentNotUnlock, !normal);
}

void GroupInit::EnableButtonBuyUnit(bool isEnoughMoney) {
    SetShown(buttonBuyNormal, isEnoughMoney);
    SetShown(buttonBuyNotEnough, !isEnoughMoney);
    // The buy pulse may run on either button: both go back to rest.
    StopAnimateButton(buttonBuy, m_ButtonBuyTween);
    // The call above has already cleared the shared tween; this one is needed for the ad button's
    // own scale.
    StopAnimateButton(buttonShowAdsBuyUnit, m_ButtonBuyTween);
    const Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    const Quenzo::SpawnArea* board = game.spawnArea.Get();
    // A missing board counts as having room, so the purchase buttons still show.
    if (!board || board->IsHaveSlotToBuyUnit()) {
        const bool showAd = !isEnoughMoney && game.IsActiveBuyUnitWithAds();
        SetShown(buttonBuy, !showAd);
        SetShown(buttonShowAdsBuyUnit, showAd);
        SetShown(buttonBuyNotEnoughSpace, false);
        // The normal look was set just above, so a player short of money gets no pulse here; the
        // ad button can pulse instead when it is on offer.
        if (game.bouncyActiveButton && Shown(buttonBuyNormal) && !showAd)
            m_ButtonBuyTween = AnimateButton(buttonBuy, m_ButtonBuyTween, 1.1f, 0.5f);
        else if (showAd && game.isBouncyButtonShowAdsBuyUnit)
            m_ButtonBuyTween = AnimateButton(buttonShowAdsBuyUnit, m_ButtonBuyTween, 1.1f, 0.5f);
    } else {
        SetShown(buttonBuy, false);
        SetShown(buttonShowAdsBuyUnit, false);
        SetShown(buttonBuyNotEnoughSpace, true);
    }
    // Has to come after the buy tween is settled, since it reads that tween; the land tween counts
    // as its own last update left it.
    CheckAnimateButtonFight();
}

void GroupInit::EnableButtonBuyLand(bool enable) {
    StopAnimateButton(buttonBuyLand, m_ButtonBuyLandTween);
    SetShown(buttonBuyLandNormal, enable);
    SetShown(buttonBuyLandNotEnough, !enable);
    const Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    const Quenzo::SpawnArea* board = game.spawnArea.Get();
    if (!board || board->IsHaveSlotToUnlock()) {
        SetShown(buttonBuyLand, true);
        SetShown(buttonBuyLandNotEnoughSpace, false);
        // Land pulses when it is affordable and the board has no room left for a unit, which is
        // when the buy button gives way to its no-space look. Without a board there is no land
        // pulse.
        const bool noUnitSlot = board && !board->IsHaveSlotToBuyUnit();
        if (game.bouncyActiveButton && enable && noUnitSlot && Shown(buttonBuyLandNormal))
            m_ButtonBuyLandTween = AnimateButton(buttonBuyLand, m_ButtonBuyLandTween, 1.1f, 0.5f);
    } else {
        SetShown(buttonBuyLand, false);
        SetShown(buttonBuyLandNotEnoughSpace, true);
    }
    CheckAnimateButtonFight();
}

void GroupInit::CheckAnimateButtonFight() {
    if (!m_ButtonBuyTween.IsActive() && !m_ButtonBuyLandTween.IsActive())
        AnimateButtonFight();
    else
        StopAnimateButton(buttonFight, m_ButtonFightTween);
}

void GroupInit::AnimateButtonFight() { m_ButtonFightTween = AnimateButton(buttonFight, m_ButtonFightTween, 1.2f, 0.5f); }

void GroupInit::SetTextPriceLand(const std::string& text) {
    if (engine::Text* t = textBuyLand.Get()) t->text = text;
    if (engine::Text* t = textBuyLandDisable.Get()) t->text = text;
}

void GroupInit::SetTextPriceUnit(const std::string& text) {
    if (engine::Text* t = textBuyCost.Get()) t->text = text;
    if (engine::Text* t = textBuyCostDisable.Get()) t->text = text;
}

void GroupInit::SetInternetConnectionUI(bool isConnected) {
    engine::Button* arena = buttonPvP.Get();
    if (!arena) return;
    if (!m_PvpImg) m_PvpImg = arena->gameObject().GetComponent<engine::Image>();
    // The label is the arena button's second child, looked up once and then kept. With fewer than
    // two children the text is skipped and the image is still updated.
    if (!m_PvpTxt) {
        engine::Transform& t = arena->gameObject().transform();
        if (t.childCount() > 1) m_PvpTxt = t.GetChild(1)->gameObject().GetComponent<engine::Text>();
    }
    if (engine::Text* text = m_PvpTxt.Get()) text->text = isConnected ? "ARENA" : "OFFLINE";
    if (engine::Image* image = m_PvpImg.Get()) {
        image->sprite = isConnected ? pvpOnline : pvpOffline;
        image->raycastTarget = isConnected;
    }
}
