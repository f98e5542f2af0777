#pragma once
// The talents controller, under the controller host after the battle controller (registered in
// Controllers): it owns the two talent tables and is the talent value source of every reader (the
// formulas' card price, the battle controller's units and kill gold, the strength bar and the
// dispatch count through Game::talentValueSource). Values are the player's levels read through the
// rules of TalentTable; the random upgrade raises one drawn talent by one level.
//
// When it wakes it registers the console commands "D/Choose Talent" and "D/Level Up Talent" and
// hands its values to the readers (each holds it by handle, so a reader outlives it safely and then
// reads 0). When it starts it drops its cached view, so the view follows the dispatch flag that the
// A/B application (the battle controller's start, before this one) has set.
#include <memory>
#include <string>

#include "balance/ITalentValueSource.h"
#include "balance/TalentTable.h"
#include "core/BaseBehaviour.h"
#include "core/EventInterfaces.h"
#include "engine/Object.h"
#include "services/AnalyticParams.h"
#include "state/TalentItemEntity.h"

namespace Quenzo {
class Game;
class PlayerSecret;
}  // namespace Quenzo

class UpgradeTalentController : public BaseBehaviour,
                                public Quenzo::IController,
                                public Quenzo::IEventAwake,
                                public Quenzo::IEventBehaviour,
                                public Quenzo::IEventStart,
                                public ITalentValueSource {
public:
    static constexpr const char* kChooseTalentEntry = "D/Choose Talent";
    static constexpr const char* kLevelUpTalentEntry = "D/Level Up Talent";
    static constexpr auto& TalentName = TalentTable::TalentName;
    static constexpr auto& TalentDescription = TalentTable::TalentDescription;

    std::shared_ptr<TalentItemEntity> talentItemEntityV1;
    std::shared_ptr<TalentItemEntity> talentItemEntityV2;

    // ---- values
    float GetTalentValue(TalentType talentType) override;
    float GetTalentValue(TalentType talentType, int level);
    float GetTalentValueLastLevel(TalentType talentType);
    std::string GetTalentName(TalentType talentType) const { return TalentTable::GetTalentName(talentType); }
    std::string GetTalentDescription(TalentType talentType);
    // The active table's row of a talent, or null.
    const TalentItemEntity::Param* FindRow(TalentType talentType);
    int UpgradeTalentCount();
    bool IsUpgradeMax();
    // Whether the random upgrade would raise a talent now (some weight is above 0).
    bool IsAnyTalentDrawable();

    // ---- upgrades
    // Raises one talent by one level and returns it: Random draws one by weight (None when every
    // weight is 0: nothing changes, no event); a talent asked for by name rises even past its
    // maximum. Logs "talent Choose:" and the name, refreshes the battle controller's prices and
    // pushes "buy_talent". None asked for by name raises nothing.
    TalentType UpgradeTalent(TalentType chooseTalent);
    // `count` upgrades; the last result (Random when count is 0 or less).
    TalentType UpgradeTalent(TalentType chooseTalent, int count);
    // Asks the battle controller to refresh its price texts.
    void UpdateTalent();
    void ClearCaches() { m_Table.ClearCaches(); }

    // The analytics parameters of a talent event: talent_id, talent_level, level, level_offset.
    static Quenzo::AnalyticParamsPtr TalentParams(TalentType talent, int talentLevel);

    // ---- host
    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;

private:
    TalentTable& Table();
    bool DispatchFlag();
    Quenzo::PlayerSecret& Player();
    void RegisterCheatCodes();
    void GiveReadersTheValues();

    TalentTable m_Table;
};

// A reader's handle on the talents controller: its values while it lives, 0 once it is gone.
class TalentControllerSource final : public ITalentValueSource {
public:
    explicit TalentControllerSource(UpgradeTalentController* controller) : m_Controller(controller) {}
    float GetTalentValue(TalentType talentType) override {
        UpgradeTalentController* c = m_Controller.Get();
        return c ? c->GetTalentValue(talentType) : 0.0f;
    }

private:
    engine::Handle<UpgradeTalentController> m_Controller;
};
