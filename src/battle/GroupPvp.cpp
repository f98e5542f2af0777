/*
 * Drives the arena panel: the player's name, the opponent cards with their rewards, the treasure
 * chest and the offline look. Nearly all values are read afresh from the pooled game state at each
 * call, so a caller changes the state first and then asks for a refresh. Opening the selection
 * panel updates the chest but not the cards; those have their own refresh. The chest's shake is
 * the one running effect kept here, and it is killed before the chest is set up again or opened.
 */
#include "battle/GroupPvp.h"

#include "battle/GameController.h"
#include "battle/PvpRewardChestBar.h"
#include "battle/PvpTuskelInfo.h"
#include "balance/FakePvpOpponents.h"
#include "balance/FakePvpRewards.h"
#include "battle/SpawnArea.h"
#include "battle/SceneUi.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/PvpData.h"

using SceneUi::SetShown;

namespace {
// The config keeps ownership; the pointer may be null and is passed on as it is.
FakeNameData* Names() { return Quenzo::Pool::Get<BaseGameConfig>()->fakeNameData.get(); }
}  // namespace

void GroupPvp::Start() {
    if (engine::Button* b = buttonClose.Get()) {
        engine::Handle<GroupPvp> self(this);
        b->onClick.AddListener([self] {
            if (GroupPvp* panel = self.Get()) panel->HidePanelSelect();
        });
    }
    Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    // A name is made up when none is stored or the stored one is empty, and it is saved at once,
    // so a later Start finds it and keeps it.
    if (!player.playerPvpName || player.playerPvpName->empty())
        player.playerPvpName = "Player " + engine::NumberText::ToString(static_cast<int32_t>(engine::Random::Range(10000, 10000000)));
    if (engine::InputField* field = playerNameInputField.Get()) {
        // Filled without notifying, so that showing the stored name does not count as an edit.
        field->SetTextWithoutNotify(*player.playerPvpName);
        field->onEndEdit.AddListener([](std::string text) { Quenzo::Pool::Get<Quenzo::PlayerSecret>()->playerPvpName = text; });
    }
}

void GroupPvp::ShowPanelSelect() {
    SetShown(objPanelSelect, true);
    UpdateTreasureBar();
}

void GroupPvp::HidePanelSelect() { SetShown(objPanelSelect, false); }

// Asks for the whole hierarchy, so a panel under a hidden parent counts as not shown.
bool GroupPvp::IsPanelSelectShown() const {
    const engine::GameObject* g = objPanelSelect.Get();
    return g && g->activeInHierarchy();
}

void GroupPvp::ShowInitInfo() {
    PvpTuskelInfo* info = tuskelInfoInit.Get();
    // Without a current enemy the card keeps its content, and the info is shown all the same.
    if (auto enemy = Quenzo::Pool::Get<PvpData>()->GetCurrentEnemy(); enemy && info) info->SetTuskelData(*enemy, Names());
    SetShown(objInitInfo, true);
    SetShown(playerNameInputField, true);
}

void GroupPvp::HideInitInfo() {
    SetShown(objInitInfo, false);
    SetShown(playerNameInputField, false);
}

void GroupPvp::RefreshTuskelInfo() {
    PvpData& data = *Quenzo::Pool::Get<PvpData>();
    const Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    // Opponents are looked up for the level after the player's current one, and the answer shows
    // or hides all the cards together.
    const bool shown = Quenzo::Pool::Get<Quenzo::Game>()->IsHasDataFakePvp(player.level + 1);
    for (std::size_t i = 0; i < tuskelInfoArray.size(); ++i) {
        PvpTuskelInfo* card = tuskelInfoArray[i].Get();
        if (!card) continue;
        // The list may be absent, shorter than the cards or hold empty entries, so each is checked
        // before the card is filled.
        if (data.tuskels && i < data.tuskels->size() && (*data.tuskels)[i]) card->SetTuskelData(*(*data.tuskels)[i], Names());
        card->gameObject().SetActive(shown);
    }
    SetShown(objNoTuskelsFound, !shown);
    // Runs after the loop so that the gold reward has the last word over what the opponent's data
    // put on the first card.
    if (PvpTuskelInfo* gold = tuskelInfoArray[0].Get()) SetGoldReward(*gold, data.nextGoldReward());
    const Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    const Quenzo::SpawnArea* board = game.spawnArea.Get();
    // With no room for another unit, the second and third cards turn to gold as well, based on the
    // current unit price: a price of 300 gives 300 and 600. Without a game controller the price is
    // 0. A missing board leaves these two cards as the loop filled them.
    if (board && !board->IsHaveSlotToBuyUnit()) {
        GameController* gc = Controllers::Get<GameController>();
        const int64_t price = gc ? gc->CurrentPrice() : 0;
        if (PvpTuskelInfo* card = tuskelInfoArray[1].Get()) SetGoldReward(*card, price);
        if (PvpTuskelInfo* card = tuskelInfoArray[2].Get()) SetGoldReward(*card, FakePvpRewards::SaturatingTimes(price, 2));
    }
}

void GroupPvp::SetGoldReward(PvpTuskelInfo& tuskelInfo, int64_t gold) {
    tuskelInfo.SetRewardType(PvpRewardType::Gold);
    if (engine::Text* t = tuskelInfo.textGoldValue.Get()) t->text = FakePvpOpponents::GoldRewardText(gold);
}

void GroupPvp::UpdateTreasureBar() {
    if (m_TweenChestShake) m_TweenChestShake.Kill();
    const int count = Quenzo::Pool::Get<PvpData>()->treasureBattleCount;
    PvpRewardChestBar* bar = pvpRewardChestBar.Get();
    if (bar) bar->SetupBattleStatus(count);
    engine::Button* closed = chestClose.Get();
    // The killed shake may have stopped anywhere between 1.0 and 1.1, so the scale is put back
    // before a new one starts.
    if (closed) closed->transform().SetLocalScale(engine::Vector3::One());
    const bool armed = bar && bar->IsMaxStage(count);
    if (armed && closed) {
        engine::Transform& t = closed->transform();
        m_TweenChestShake = engine::Tweens::CreateSequence();
        // The shake and the growth start together; the chest is largest at 0.5 seconds and back at
        // 1.0. The pause follows the longer of the two: a shake of 1 second with a shakeDelay of 2
        // gives a cycle of 3 seconds, repeated until killed.
        m_TweenChestShake.Insert(0.0f, engine::Tweens::ShakePosition(t, duration, strength, vibrato, randomness, snapping, true))
            .Insert(0.0f, engine::Tweens::Scale(t, 1.1f, 0.5f))
            .Insert(0.5f, engine::Tweens::Scale(t, 1.0f, 0.5f))
            .AppendInterval(shakeDelay)
            .SetLoops(-1);
    }
    if (closed) {
        // The closed chest is visible at every stage but can be pressed only at the last one;
        // without a bar it stays locked.
        closed->SetInteractable(armed);
        closed->gameObject().SetActive(true);
    }
    SetShown(chestOpen, false);
}

// Swaps the chest to its open look until the next UpdateTreasureBar closes it again.
void GroupPvp::OnOpenChest() {
    if (m_TweenChestShake) m_TweenChestShake.Kill();
    SetShown(chestClose, false);
    SetShown(chestOpen, true);
}

void GroupPvp::SetInternetConnectionUI(bool isConnected) {
    // Coming back online leaves this label alone, so its text has to be set elsewhere.
    if (!isConnected)
        if (engine::Text* t = textTimeReset.Get()) t->text = "<color=#7E7E7EFF>Offline</color>";
    SetShown(buttonRefresh, isConnected);
}

void GroupPvp::SetButtonPeekSpr(bool isPeekEnemy) {
    // The button carries the side to switch to: while the enemy is being peeked at, it shows the
    // ally sprite.
    if (engine::Image* img = m_ButtonPeekImg.Get()) img->sprite = isPeekEnemy ? m_PeekAllySpr : m_PeekEnemySpr;
}
