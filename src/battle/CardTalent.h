#pragma once
// The card that reveals the talent an upgrade raised: its name, its value before and after, and
// the cell of that talent at its new level. The card's flip is the unit cards' reveal; until that
// card base is part of this build the opening is a pause of the reveal's length (0.9 s of game
// time) after which the completion runs. In auto-play only the completion runs, at once.
#include <functional>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "state/TalentType.h"

class TalentItemUI;
class UpgradeTalentController;

class CardTalent : public BaseBehaviour {
public:
    static constexpr float kRevealSeconds = 0.9f;

    engine::Handle<engine::Text> textName;
    engine::Handle<engine::Text> textDescription;
    TalentType currentTalentType = TalentType::None;  // the talent last revealed

    // Opens the card on `talentType` (see the header comment); `complete` may be empty.
    void OpenCard(TalentType talentType, std::function<void()> complete);
    // The editor's test entry: the card on AttackSpeedRange, no completion.
    void OpenCard() { OpenCard(TalentType::AttackSpeedRange, nullptr); }
    bool IsOpening() const { return m_Opening != 0; }

    // "old          new" for the dispatch talent, "old%          new%" for the others (values rounded
    // down, ten blanks between).
    static std::string ValueChangeText(TalentType talentType, float oldValue, float newValue);

private:
    const std::vector<TalentItemUI*>& Cells();

    std::vector<TalentItemUI*> m_Cells;
    bool m_CellsBuilt = false;
    uint64_t m_Opening = 0;
};
