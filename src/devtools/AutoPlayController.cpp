/*
 * Plays the game unattended by reacting to board and game-over events with routines. A decision
 * run waits, then tries its actions in a fixed order, calling the controller's click handlers and
 * the board functions directly. The Try methods judge success by the state afterwards, not by the
 * click, and that result decides what the run does next. BehaviourAwake must come first, since it
 * fetches the game state that everything else uses.
 */
#include "devtools/AutoPlayController.h"

#include <type_traits>

#include "balance/FormulaController.h"
#include "battle/GameController.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupOpenCard.h"
#include "battle/GroupUnitScene.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/SpawnArea.h"
#include "battle/StrengthBar.h"
#include "battle/UpgradeTalentController.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "state/Game.h"
#include "state/GroupUnit.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

namespace {

bool IsShown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

template <class T>
bool IsShown(const engine::Handle<T>& h) {
    const T* c = h.Get();
    // A GameObject handle already names the object to test, while a component has to be asked for
    // its object; the branch is chosen at compile time because a GameObject needs no such step.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return IsShown(c);
    else
        return c && IsShown(&c->gameObject());
}

void Press(const engine::Handle<engine::Button>& button) {
    if (engine::Button* b = button.Get()) b->onClick.Invoke();
}

}  // namespace

// Reserved once, so that refilling the lists for a move does not allocate on boards of up to 40
// groups.
AutoPlayController::AutoPlayController() { m_TempList.reserve(40); m_EmptyList.reserve(40); }

void AutoPlayController::LocateController() { Controllers::Add<AutoPlayController>(this); }

// A key that was never written reads as 0, which leaves auto-play off.
bool AutoPlayController::IsSwitchOn() { return engine::PreferenceStore::Default().GetInt(kPreferenceKey, 0) == 1; }

void AutoPlayController::SwitchOn(float timeScale) {
    m_Game->isAutoPlay = true;
    m_Game->isCollectFakePvpData = true;
    engine::Time::SetTimeScale(timeScale);
}

void AutoPlayController::BehaviourAwake() {
    m_Player = Pool::Get<PlayerSecret>();
    m_Game = Pool::Get<Game>();
    m_GameController = Controllers::Get<GameController>();
    // Falls back to a search when the controller is not registered in Controllers.
    if (!m_GameController) m_GameController = SingleFind<GameController>();
    m_FormulaController = SingleFind<FormulaController>();
    if (IsSwitchOn()) SwitchOn(kAwakeTimeScale);
}

void AutoPlayController::BehaviourStart() {
    if (!IsSwitchOn()) return;
    // Runs SwitchOn a second time to raise the time scale from 3 to 10; setting the two flags
    // again changes nothing.
    SwitchOn(kStartTimeScale);
    m_Game->skipLevelOffset = false;
    Game::maxUnitTier = CharacterGroupTier::Tier10;
}

void AutoPlayController::OnDestroy() {
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetInt(kPreferenceKey, 0);
    store.Save();
}

void AutoPlayController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    // Events can arrive before awake has set m_Game, and in a normal game the flag is off; both
    // cases are ignored.
    if (!m_Game || !m_Game->isAutoPlay) return;
    if (gameEvent == GameEvent::SPAWN_UNITS || gameEvent == GameEvent::SPAWN_UNITS_BUY ||
        gameEvent == GameEvent::UNLOCK_NEW_SLOT) {
        StartDecisionRun();
    } else if (gameEvent == GameEvent::GAME_OVER) {
        StartCoroutine(PressGameOverNext());
    }
}

void AutoPlayController::StartDecisionRun() {
    // The newest trigger wins: a run still waiting would act on a board that changed since.
    if (m_Run && !m_Acting) StopCoroutine(m_Run);
    m_Run = StartCoroutine(DecisionRun());
}

engine::Routine AutoPlayController::DecisionRun() {
    // The actions below use m_GameController without a further check, so a run without it ends
    // here.
    if (!m_GameController) co_return;
    for (int i = 0; i < kWaitFrames; ++i) co_await engine::NextFrame{};
    // From here the run acts at once; the events its own actions raise start the next run.
    m_Run = {};
    ++m_ActingRuns;
    // Marks the stretch without waits in which actions may raise events; StartDecisionRun then
    // stops nothing. It is cleared again before the claim wait and on both other ways out.
    m_Acting = true;
    // The order matters: a talent upgrade is tried only when no pair can merge, and after each
    // success the search for merges starts over.
    while (TryMerge() || TryUpgradeTalent()) {
    }
    if (TryBuyCard()) {
        m_Acting = false;
        // The card shows its claim button once revealed; the claim raises the next trigger.
        co_await engine::WaitUntil{[this] { return IsCardClaimShown(); }};
        // m_Run was emptied before the actions, so a newer trigger cannot stop this run while it
        // waits to claim its card.
        for (int i = 0; i < kWaitFrames; ++i) co_await engine::NextFrame{};
        ClaimCard();
        co_return;
    }
    // Reached only when no card was opened. A new slot ends the run before the fight, and the
    // unlock event is what brings the next one.
    if (TryBuySlot()) {
        m_Acting = false;
        co_return;
    }
    // Results are ignored, since a full or empty board simply leaves nothing to move. The same
    // group may be drawn more than once.
    for (int i = 0; i < kMoveCount; ++i) TryMove();
    if (StrengthBar* bar = m_GameController->strengthBar.Get()) bar->SetRandom();
    // The fight: pressed, then held while there are groups to send.
    m_GameController->OnClickFight();
    // The click may be refused; only a fight that is being prepared gets a hold routine.
    if (m_GameController->currentGameState == GameController::GameState::PrepareToFight) {
        // A hold left from an earlier fight is stopped, so that two routines never press and
        // release the same button.
        if (m_Hold) StopCoroutine(m_Hold);
        m_Hold = StartCoroutine(HoldFight());
    }
    m_Acting = false;
}

bool AutoPlayController::IsCardClaimShown() const {
    const GroupOpenCard* card = m_GameController ? m_GameController->groupOpenCard.Get() : nullptr;
    return card && (IsShown(card->buttonClaim) || IsShown(card->chooseOneClaim));
}

void AutoPlayController::ClaimCard() {
    GroupOpenCard* card = m_GameController ? m_GameController->groupOpenCard.Get() : nullptr;
    if (!card) return;
    // When both buttons are shown, the plain claim wins and only one is pressed.
    if (IsShown(card->buttonClaim))
        Press(card->buttonClaim);
    else if (IsShown(card->chooseOneClaim))
        Press(card->chooseOneClaim);
}

// Needs a non-null m_GameController, which holds here because HoldFight is started only by a run
// that checked it.
bool AutoPlayController::IsFightHoldOver() {
    return m_GameController->currentGameState != GameController::GameState::Fighting || !m_GameController->HasGroupToSend();
}

engine::Routine AutoPlayController::HoldFight() {
    using State = GameController::GameState;
    co_await engine::WaitUntil{[this] { return m_GameController->currentGameState != State::PrepareToFight; }};
    // Preparation can also end in a state other than Fighting; then nothing was pressed and
    // nothing needs releasing.
    if (m_GameController->currentGameState != State::Fighting) co_return;
    m_GameController->OnHoldFight();
    // The press lasts across frames until this wait ends, and the release below pairs with it.
    co_await engine::WaitUntil{[this] { return IsFightHoldOver(); }};
    m_GameController->OnReleaseFight();
    m_Hold = {};
}

engine::Routine AutoPlayController::PressGameOverNext() {
    // A missing controller or screen counts as not shown, so the routine keeps waiting instead of
    // failing.
    const auto nextShown = [this] {
        const GroupGameOver* screen = m_GameController ? m_GameController->groupGameOver.Get() : nullptr;
        return screen && IsShown(screen->gameOverButtonNext);
    };
    co_await engine::WaitUntil{nextShown};
    for (int i = 0; i < kWaitFrames; ++i) co_await engine::NextFrame{};
    if (m_GameController) m_GameController->OnClickGameOverNext();
}

bool AutoPlayController::TryMerge() {
    SpawnArea* board = m_Game->spawnArea.Get();
    if (!board) return false;
    const auto& groups = m_Player->groups;
    for (const auto& u : groups) {
        // Skips null entries, empty groups and groups at the top tier, which have nothing to merge
        // into.
        if (!u || u->IsEmpty() || u->unitTier == Game::maxUnitTier) continue;
        for (const auto& g : groups) {
            // The inner loop also reaches u itself, so turning down that pair is left to
            // IsCanMerge.
            if (!g || !u->IsCanMerge(*g)) continue;
            MergeGroupInto(*u, g, *board, *m_Player);
            // Leaves right after the merge, because the board has changed under both loops; the
            // caller calls again for the next pair.
            return true;
        }
    }
    return false;
}

bool AutoPlayController::TryUpgradeTalent() {
    if (!m_Game->isHaveTalents || !m_GameController) return false;
    const GroupInit* init = m_GameController->groupInit.Get();
    GroupUpgradeTalent* panel = m_GameController->groupUpgradeTalent.Get();
    UpgradeTalentController* talents = Controllers::Get<UpgradeTalentController>();
    // The note image must be visible and the maximum text hidden before a click is worth trying.
    if (!init || !panel || !talents || !IsShown(init->imageTalentNote) || IsShown(panel->upgradeMaxText)) return false;
    // The note image follows the price before the payment; only a raised count is an upgrade.
    const int before = talents->UpgradeTalentCount();
    panel->ClickUpgradeTalent();
    return talents->UpgradeTalentCount() > before;
}

bool AutoPlayController::TryBuyCard() {
    SpawnArea* board = m_Game->spawnArea.Get();
    if (!board || !m_GameController || !m_FormulaController) return false;
    // A balance equal to the price is enough: 50 buys at a price of 50, 49 does not. A free slot
    // is required as well.
    if (m_GameController->Balance() < m_FormulaController->CurrentRecruitPriceTalentApply() || !board->IsHaveSlotToBuyUnit())
        return false;
    m_GameController->OnClickBuyUnit();
    // The state is read straight after the click, so a purchase that did not open a card returns
    // false and the run goes on to try a slot.
    return m_GameController->currentGameState == GameController::GameState::OpeningCard;
}

bool AutoPlayController::TryBuySlot() {
    SpawnArea* board = m_Game->spawnArea.Get();
    if (!board || !m_GameController || !m_FormulaController) return false;
    if (m_GameController->Balance() < m_FormulaController->CurrentBuyLandPrice() || !board->IsHaveSlotToUnlock()) return false;
    // Taken before the click, so a refused purchase shows as an unchanged count: 6 before and 6
    // after gives false.
    const size_t before = m_Player->groups.size();
    m_GameController->OnClickBuyLand();
    return m_Player->groups.size() > before;
}

bool AutoPlayController::TryMove() {
    SpawnArea* board = m_Game->spawnArea.Get();
    if (!board) return false;
    // Both lists are rebuilt on each call, because the previous move changed which groups are
    // empty. Their raw pointers are meant for this call only.
    m_TempList.clear();
    m_EmptyList.clear();
    for (const auto& g : m_Player->groups) {
        if (!g) continue;
        (g->IsEmpty() ? m_EmptyList : m_TempList).push_back(g.get());
    }
    if (m_EmptyList.empty() || m_TempList.empty()) return false;
    // The upper bound of Range is exclusive, so three occupied groups give an index from 0 to 2.
    // The check above rules out an empty range.
    GroupUnit& from = *m_TempList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_TempList.size())))];
    GroupUnit& to = *m_EmptyList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_EmptyList.size())))];
    MoveGroupTo(from, to, *board);
    return true;
}

}  // namespace Quenzo
