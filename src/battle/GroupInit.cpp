#include "battle/GroupInit.h"

void GroupInit::UpdateButtonTalent(bool isHaveTalent, bool unlock) {
    buttonUpgradeTalentText = !isHaveTalent ? "COMING SOON" : unlock ? "TALENTS" : "UNLOCK Lv20";
    isTalentInteractable = isHaveTalent && unlock;
    if (engine::Button* b = buttonUpgradeTalent.Get()) b->SetInteractable(isTalentInteractable);
}
