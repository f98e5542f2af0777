/*
 * Takes reward lists from the SHOW_CLAIM_REWARD event, queues them in the player's claim data and
 * grants them one at a time. RunStep works on the front of the queue: land is granted at once,
 * while a card or gold is shown in the popup and waits for its button. OnClaim then grants what
 * was shown, Advance moves to the next repeat or reward, and RunStep goes on. The queue lives in
 * the player record, so BehaviourUpdate can pick up a sequence that was already there at the
 * start. Code called from here may change the queue, so references into it must not be kept across
 * such calls.
 */
#include "meta/ClaimRewardController.h"

#include <string>

#include "balance/FormulaController.h"
#include "battle/EffectToast.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "services/DataController.h"
#include "state/CharacterGroupTier.h"
#include "state/FormulaData.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

ClaimRewardController::ClaimRewardController() = default;
ClaimRewardController::~ClaimRewardController() = default;

// Called before BehaviourAwake, these values stay, as the lookup there fills in only what is still
// null.
void ClaimRewardController::SetHost(IRewardHost* host, IRewardBoard* board) {
    m_GameController = host;
    m_Board = board;
}

void ClaimRewardController::LocateController() { Controllers::Add<ClaimRewardController>(this); }

void ClaimRewardController::BehaviourAwake() {
    m_FormulaController = gameObject().runtime().FindObjectOfType<FormulaController>();
    // Without a formula controller in the scene it makes its own, and m_OwnFormula keeps that one
    // alive.
    if (!m_FormulaController) {
        m_OwnFormula = std::make_unique<FormulaController>();
        m_FormulaController = m_OwnFormula.get();
    }
    m_PlayerData = Pool::Get<PlayerSecret>();
    if (!m_GameController) m_GameController = Controllers::Get<IRewardHost>();
    if (!m_Board) m_Board = Controllers::Get<IRewardBoard>();
    m_Game = Pool::Get<Game>();
}

// Creates the list on first use, so the caller can always push to it. Use HasPending for a mere
// check, as that leaves the record unchanged.
std::vector<ClaimRewardData>& ClaimRewardController::Sequences() {
    if (!m_PlayerData) m_PlayerData = Pool::Get<PlayerSecret>();
    auto& pending = m_PlayerData->Claims().claimReward;
    if (!pending) pending.emplace();
    return *pending;
}

bool ClaimRewardController::HasPending() const {
    const PlayerSecret* record = m_PlayerData ? m_PlayerData : Pool::Get<PlayerSecret>();
    return record->saveClaimData && record->saveClaimData->claimReward && !record->saveClaimData->claimReward->empty();
}

void ClaimRewardController::Save() {
    // An emptied list is removed before saving. This ends the life of the vector that Sequences()
    // returned, so such a reference must not be used after Save.
    if (m_PlayerData && m_PlayerData->saveClaimData && m_PlayerData->saveClaimData->claimReward &&
        m_PlayerData->saveClaimData->claimReward->empty())
        m_PlayerData->saveClaimData->claimReward.reset();
    // A save function that has been set takes precedence over DataController; with neither,
    // nothing is written.
    if (m_Save) {
        m_Save();
    } else if (DataController* data = Controllers::Get<DataController>()) {
        data->SaveData();
    }
}

// No board means no free slots, so a sequence with cards is then refused unless it may unlock
// slots.
int ClaimRewardController::EmptySlots() { return m_Board ? m_Board->GetCountEmptySpawnPosition() : 0; }

// Counts the cards still to come: a current reward of count 3 at sequence.count 2 has given one
// card and adds 3 - 2 + 1 = 2; later card rewards add their full count.
int64_t ClaimRewardController::CardCount(const ClaimRewardData& sequence) {
    int64_t cards = 0;
    for (std::size_t i = 0; i < sequence.rewards.size(); ++i) {
        const RewardConfigExtend& r = sequence.rewards[i];
        if (r.type != ResourceType::Card) continue;
        // The current reward has granted count - 1 of its repeats already.
        cards += i == 0 ? int64_t{r.count} - sequence.count + 1 : r.count;
    }
    return cards;
}

void ClaimRewardController::ShowToast() {
    if (EffectToast* toast = m_GameController ? m_GameController->RewardToast() : nullptr)
        toast->StartToast(kNotEnoughSpace);
}

void ClaimRewardController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent != GameEvent::SHOW_CLAIM_REWARD) return;
    const std::vector<RewardConfigExtend>* rewards = Events::ClaimRewards<RewardConfigExtend>(param);
    const bool flag = Events::ClaimUnlockSlotWhenNotEnough(param);
    const Events::ClaimAnswer* answer = Events::ClaimRewardAnswer(param);
    const bool taken = OnReceiveRewardSingle(*rewards, flag);
    // The answer is optional and is called within the same event, after the popup may already have
    // been shown.
    if (answer && *answer) (*answer)(taken);
}

bool ClaimRewardController::OnReceiveRewardSingle(std::vector<RewardConfigExtend> rewards, bool flag) {
    for (RewardConfigExtend& r : rewards) {
        // Advance moves on only after a grant, so a count of 0 would still give one card while
        // CardCount asked for no room. Raising it to 1 makes both agree.
        if (r.count >= 1) continue;
        engine::Log::Warning("claim reward: count " + std::to_string(r.count) + " of a " + ResourceTypes::Name(r.type) +
                             " reward read as 1");
        r.count = 1;
    }
    ClaimRewardData sequence;
    sequence.rewards = std::move(rewards);
    sequence.isUnlockSlotWhenNotEnough = flag;

    // Read before the push below, which would make it true in any case.
    const bool queued = HasPending();
    if (sequence.rewards.empty()) {
        // Nothing to grant; alone it only hides the popup.
        if (!queued)
            if (DailyGift* popup = rewardClaim.Get()) popup->Hide();
        return true;
    }
    // Cards promised to sequences ahead are taken off first: with 5 empty slots and 3 cards
    // queued, a new sequence of 3 finds 2 and is refused. With the flag set the check is skipped,
    // as RunStep unlocks a slot when the board is full.
    if (!flag) {
        int64_t free = EmptySlots();
        if (queued)
            for (const ClaimRewardData& ahead : Sequences()) free -= CardCount(ahead);
        if (free < CardCount(sequence)) {
            ShowToast();
            return false;
        }
    }
    Sequences().push_back(std::move(sequence));
    // Other sequences are ahead, so this one is only stored; RunStep reaches it when they have
    // ended.
    if (queued) {
        Save();
        return true;
    }
    m_Resumed = true;  // a sequence of this run: nothing saved is left to resume
    RunStep();
    return true;
}

void ClaimRewardController::BehaviourUpdate(float) {
    // Resumes at most once per run, and only when the host is ready; until then the check repeats
    // each update.
    if (m_Resumed || m_Showing || !HasPending()) return;
    if (!m_GameController || !m_GameController->IsReadyForClaim()) return;
    m_Resumed = true;
    RunStep();
}

void ClaimRewardController::Advance(ClaimRewardData& sequence) {
    // Clearing isShown lets the next step choose a new class or amount. count is the repeat now
    // due, starting at 1: a reward of count 2 goes from 1 to 2 and is then erased, with count back
    // at 1 for its successor.
    sequence.isShown = false;
    if (sequence.rewards.empty()) return;
    if (sequence.count >= sequence.rewards.front().count) {
        sequence.rewards.erase(sequence.rewards.begin());
        sequence.count = 1;
    } else {
        ++sequence.count;
    }
}

// The recruit price times the multiplier, but at least minValue: with multiply 2, price 100 and
// minValue 300 the result is 300. Under fixed money the minimum is 0, giving 200.
int64_t ClaimRewardController::GoldValue(const RewardConfigExtend& reward) {
    const float price = static_cast<float>(m_FormulaController->CurrentRecruitPrice());
    const int64_t value = FormulaData::TruncateToLong(reward.multiply * price);
    const int64_t least = m_Game->isFixedMoney() ? 0 : reward.minValue;
    return value > least ? value : least;
}

void ClaimRewardController::EndSequence() {
    auto& sequences = Sequences();
    if (!sequences.empty()) sequences.erase(sequences.begin());
    m_Showing = false;
    // If another sequence follows, RunStep shows the popup again in its next pass.
    if (DailyGift* popup = rewardClaim.Get()) popup->Hide();
}

void ClaimRewardController::RunStep() {
    // Land rewards and ended sequences step on at once; walked in a loop, not by recursion. The
    // board and the host may raise events that queue sequences: the first sequence is read again
    // after each call out.
    if (m_Stepping) return;
    // A call that comes in while the loop runs returns at once; what it queued is found by the
    // outer loop, which reads the list anew on each pass.
    m_Stepping = true;
    DailyGift* popup = rewardClaim.Get();
    bool refreshButtons = false;
    while (true) {
        auto& sequences = Sequences();
        if (sequences.empty()) {
            m_Showing = false;
            break;
        }
        if (sequences.front().rewards.empty()) {
            EndSequence();
            continue;
        }
        // Listeners add up, so an old one left in place would let a single press claim this reward
        // and the next one too.
        if (popup)
            if (engine::Button* claim = popup->claimBtnVip.Get()) claim->onClick.RemoveAllListeners();
        // A copy, because Advance may erase the entry and a callback may move the list while the
        // reward is still needed.
        const RewardConfigExtend reward = sequences.front().rewards.front();
        // One slot per pass, so a land reward of count 3 takes three passes; the buy buttons are
        // refreshed once, after the loop.
        if (reward.type == ResourceType::Land) {
            if (m_Board) m_Board->UnlockNextSlot();
            Advance(Sequences().front());
            refreshButtons = true;
            continue;
        }
        if (reward.type != ResourceType::Card && reward.type != ResourceType::Gold) {
            engine::Log::Warning("claim reward: a " + ResourceTypes::Name(reward.type) +
                                 " reward is not granted here; the rest of its rewards is dropped");
            EndSequence();
            continue;
        }
        // Checked only after land, which needs no popup. The sequence stays in the queue.
        if (!popup) {
            engine::Log::Error("claim reward: no reward popup; the sequence waits");
            break;
        }
        if (reward.type == ResourceType::Card) {
            const int empty = EmptySlots();
            engine::Log::Info("Slot available:" + std::to_string(empty));
            if (empty == 0 && m_Board) m_Board->UnlockNextSlot();
            ClaimRewardData& sequence = Sequences().front();
            // The class is chosen at the first showing and kept while isShown is set, so showing
            // the reward again cannot change the card.
            if (!sequence.isShown)
                sequence.unitClaim = reward.unit == CharacterClass::All
                                         ? m_Game->GetNextUnitClass(m_PlayerData->level, m_PlayerData->numberCardBuy)
                                         : reward.unit;
            sequence.isShown = true;
            if (CardDailyGift* card = popup->vipCard.Get())
                card->SetCharacterClass(sequence.unitClaim, static_cast<int>(reward.multiply));
        } else {
            ClaimRewardData& sequence = Sequences().front();
            // The amount is fixed when first shown; OnClaim pays this value even if the recruit
            // price has changed since.
            if (!sequence.isShown) sequence.value = GoldValue(reward);
            sequence.isShown = true;
            if (CardDailyGift* card = popup->vipCard.Get()) card->SetCoin(false, sequence.value);
        }
        m_Showing = true;
        if (engine::Button* claim = popup->claimBtnVip.Get()) {
            // The listener may outlive this controller, so it holds a handle and checks it when
            // the button is pressed.
            engine::Handle<ClaimRewardController> self(this);
            claim->onClick.AddListener([self] {
                if (ClaimRewardController* controller = self.Get()) controller->OnClaim();
            });
        }
        popup->Show(true, false);
        break;
    }
    // Released before Save and the host call, so a step started from either of them is not turned
    // away.
    m_Stepping = false;
    Save();
    if (refreshButtons && m_GameController) m_GameController->CheckEnableButtonBuy();
}

void ClaimRewardController::OnClaim() {
    auto& sequences = Sequences();
    // m_Showing is cleared right after this test, so a second press before the next reward is
    // shown grants nothing.
    if (!m_Showing || sequences.empty() || sequences.front().rewards.empty()) return;
    m_Showing = false;
    if (DailyGift* popup = rewardClaim.Get())
        if (engine::Button* claim = popup->claimBtnVip.Get()) claim->onClick.RemoveAllListeners();
    ClaimRewardData& sequence = sequences.front();
    const RewardConfigExtend reward = sequence.rewards.front();
    if (reward.type == ResourceType::Card) {
        const int star = static_cast<int>(reward.multiply);
        // Stars start at 1 and tiers at 0, so 1 star is tier 0. A star of 0 gives -1 and is set to
        // tier 0; one too high gets the last tier.
        int tier = star - 1;
        if (!CharacterGroupTiers::IsDefined(tier)) {
            engine::Log::Warning("claim reward: a card of " + std::to_string(star) + " stars is placed at the nearest tier");
            tier = tier < 0 ? 0 : CharacterGroupTiers::kCount - 1;
        }
        m_Game->nextUnitClass = sequence.unitClaim;
        engine::Log::Info("unit Claim 2:" + CharacterClasses::Name(sequence.unitClaim));
        m_Game->nextUnitTier = static_cast<CharacterGroupTier>(tier);
        // Advancing before the event counts the card as granted should a listener save, and
        // sequence is not touched after listeners had a chance to change the list. The class and
        // tier are set earlier so that listeners can read them.
        Advance(sequence);
        EventController::RaiseEvent(GameEvent::SPAWN_UNITS_BUY);
        // Raised after the event and before RunStep, whose next choice of class depends on this
        // number.
        ++m_PlayerData->numberCardBuy;
    } else {
        // Copied out first, so that AddMoney, which may lead to a changed queue, runs after the
        // last use of sequence.
        const int64_t value = sequence.value;
        Advance(sequence);
        if (m_GameController) m_GameController->AddMoney(value, nullptr, 0.0f);
    }
    RunStep();
}

}  // namespace Quenzo
