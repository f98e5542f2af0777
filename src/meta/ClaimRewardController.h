#pragma once
// The one place where the rewards of a meta-game feature become gold, units on the board or
// unlocked board slots. A feature raises "GamePlay.SHOW_CLAIM_REWARD" with its rewards; each gold
// or unit reward is shown on the single VIP card of this controller's own reward popup and granted
// when the player presses its claim button, reward.count times in a row, then the next reward;
// land rewards are granted at once without a card. The gold amount and the unit class are fixed
// when the card is shown.
//
// Space: a sequence with card rewards and isUnlockSlotWhenNotEnough false is refused ("Not Enough
// Space" toast, nothing granted) when the empty owned slots are fewer than its cards. The raiser
// is told through the event's answer callback; nothing of a refused sequence is kept.
//
// A sequence taken is kept in the player record (SaveClaimData.claimReward) and saved when it is
// taken and after each step: a restart shows the card on screen again with the same class or gold
// and grants each reward once. The saved sequence resumes, without a second space check, at the
// first frame at which the battle controller is ready for a claim (between battles, no unit card
// open), so after a resumed purchase card.
//
// A second raise while a sequence is open (or saved and not yet resumed) is queued behind it and
// started when the one before ends. Its space check is made when it is raised, against the empty
// slots less the cards still to come in the sequences ahead of it, so the answer is given at once.
//
// Where the rewards leave it open: a count below 1 reads as 1 (with a warning); a reward that is
// not gold, a card or land (gem, real money, video ad) ends its sequence with the popup hidden and
// a warning.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/DailyGift.h"
#include "battle/IRewardBoard.h"
#include "battle/IRewardHost.h"
#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "engine/Object.h"
#include "state/ClaimRewardData.h"
#include "state/RewardConfigExtend.h"

class FormulaController;

namespace Quenzo {

class Game;
class PlayerSecret;

class ClaimRewardController : public BaseBehaviour,
                              public IController,
                              public IEventListener,
                              public IEventBehaviour,
                              public IEventAwake,
                              public IEventUpdate {
public:
    static constexpr const char* kNotEnoughSpace = "Not Enough Space";

    engine::Handle<DailyGift> rewardClaim;  // the popup used for claims (set in the scene)
    FormulaController* m_FormulaController = nullptr;
    PlayerSecret* m_PlayerData = nullptr;
    IRewardHost* m_GameController = nullptr;
    Game* m_Game = nullptr;
    IRewardBoard* m_Board = nullptr;

    ClaimRewardController();
    ~ClaimRewardController() override;

    // The battle controller and the board. When not set, both are taken from Controllers (under
    // IRewardHost and IRewardBoard) when the controller wakes.
    void SetHost(IRewardHost* host, IRewardBoard* board);
    // How the player record is saved; the data controller's SaveData when not set.
    void SetSaveAction(std::function<void()> save) { m_Save = std::move(save); }

    bool IsActive() override { return gameObject().activeSelf(); }
    void LocateController() override;
    void BehaviourAwake() override;
    void BehaviourUpdate(float deltaTime) override;
    // "GamePlay.SHOW_CLAIM_REWARD" only.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // Takes the rewards (starts them, or queues them behind an open sequence); false when they
    // were refused for lack of space.
    bool OnReceiveRewardSingle(std::vector<RewardConfigExtend> rewards, bool isUnlockSlotWhenNotEnough);

    // A sequence is showing a card (or is saved and waits to resume).
    bool HasPending() const;
    bool IsShowing() const { return m_Showing; }

private:
    std::vector<ClaimRewardData>& Sequences();
    void Save();
    // Runs the step of the first sequence: grants land at once, shows the card of a gold or unit
    // reward, or ends the sequence (and starts the next one).
    void RunStep();
    void EndSequence();
    // The current reward has been granted once: the next repeat, or the next reward.
    static void Advance(ClaimRewardData& sequence);
    void OnClaim();
    int64_t GoldValue(const RewardConfigExtend& reward);
    int EmptySlots();
    static int64_t CardCount(const ClaimRewardData& sequence);
    void ShowToast();

    std::function<void()> m_Save;
    std::unique_ptr<FormulaController> m_OwnFormula;  // when the scene has none
    bool m_Showing = false;                           // the first sequence has a card on screen
    bool m_Resumed = false;
    bool m_Stepping = false;
};

}  // namespace Quenzo
