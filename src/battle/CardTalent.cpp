/*
 * Fills a card with a talent's name, its value change and its matching cell, then runs a
 * completion after a fixed delay. The values and level are read when OpenCard is called, so later
 * changes do not show until it is opened again. m_Opening holds the pending delay, with 0 for
 * none.
 */
#include "battle/CardTalent.h"

#include "battle/TalentItemUI.h"
#include "battle/UpgradeTalentController.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

// Values 12 and 15 read as 12% and 15% with a wide gap between them; NumGroupAllySend is shown as
// plain numbers without the percent sign.
std::string CardTalent::ValueChangeText(TalentType talentType, float oldValue, float newValue) {
    auto shown = [](float v) { return engine::NumberText::ToString(Quenzo::NumberConvert::FloorToInt(v)); };
    const std::string gap = "          ";
    if (talentType == TalentType::NumGroupAllySend) return shown(oldValue) + gap + shown(newValue);
    return shown(oldValue) + "%" + gap + shown(newValue) + "%";
}

const std::vector<TalentItemUI*>& CardTalent::Cells() {
    if (!m_CellsBuilt) {
        m_CellsBuilt = true;
        // Includes inactive cells, since OpenCard switches off those that do not match. The search
        // is done once, so cells added later are not found.
        m_Cells = gameObject().GetComponentsInChildren<TalentItemUI>(true);
    }
    return m_Cells;
}

void CardTalent::OpenCard(TalentType talentType, std::function<void()> complete) {
    if (Quenzo::Pool::Get<Quenzo::Game>()->isAutoPlay) {
        if (complete) complete();
        return;
    }
    currentTalentType = talentType;
    UpgradeTalentController* talents = Controllers::Get<UpgradeTalentController>();
    if (engine::Text* t = textName.Get()) t->text = TalentTypes::IsTalent(talentType) ? TalentTable::GetTalentName(talentType) : "";
    if (talents) {
        if (engine::Text* t = textDescription.Get())
            t->text = ValueChangeText(talentType, talents->GetTalentValueLastLevel(talentType), talents->GetTalentValue(talentType));
        Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        for (TalentItemUI* cell : Cells()) {
            cell->gameObject().SetActive(cell->talentType == talentType);
            if (cell->talentType != talentType) continue;
            const int level = player.GetTalentLevel(talentType);
            const auto* row = talents->FindRow(talentType);
            // Without a table row the level is still shown, but not as the maximum.
            cell->SetLevel(level, row && level >= row->maxLevel);
        }
    }
    // Opening again during the delay drops the earlier completion, which then does not run.
    if (m_Opening) CancelInvoke(m_Opening);
    engine::Handle<CardTalent> self(this);
    m_Opening = Invoke(kRevealSeconds, [self, complete] {
        // Cleared before the completion runs, so a completion that reopens this card keeps its new
        // pending delay. The handle covers a card destroyed in the meantime.
        if (CardTalent* card = self.Get()) card->m_Opening = 0;
        if (complete) complete();
    });
}
