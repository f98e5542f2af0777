/*
 * Switches one card between a unit, gold or treasure, and gems. The setters share the same
 * objects, so each one hides what another may have left shown before its own content appears.
 * ActiveStar handles the star group for all three.
 */
#include "battle/CardDailyGift.h"

#include <string>

#include "battle/SetShown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void CardDailyGift::HideClassArt() {
    for (const auto& art : listUnitCard) SetShown(art, false);
}

void CardDailyGift::SetCharacterClass(CharacterClass characterClass, int numStar) {
    // A single star is treated as no stars: the group is hidden, though its slots are still set.
    ActiveStar(numStar > 1, numStar);
    SetShown(coinParent, false);
    SetShown(gemParent, false);
    CardUnlock::SetCharacterClass(characterClass);
}

void CardDailyGift::SetCoin(bool isTreasure, int64_t amount) {
    HideClassArt();
    SetShown(coinParent, true);
    SetShown(gemParent, false);
    SetShown(coin, !isTreasure);
    SetShown(treasure, isTreasure);
    if (textClassName) textClassName->text = isTreasure ? "Treasure" : "Gold";
    if (textClassDescription) textClassDescription->text = "Get " + std::to_string(amount) + " gold";
    // Hides the group; the 2 just leaves the first two slots set up beneath it.
    ActiveStar(false, 2);
}

void CardDailyGift::SetGem(int64_t amount) {
    HideClassArt();
    SetShown(coinParent, false);
    SetShown(gemParent, true);
    if (textClassName) textClassName->text = "Gem";
    if (textClassDescription) textClassDescription->text = "Get " + std::to_string(amount) + " gem";
    ActiveStar(false, 2);
}

void CardDailyGift::ActiveStar(bool isActive, int numStar) {
    m_IsActiveStar = isActive;
    SetShown(star, isActive);
    // The flag and the group's visibility have already changed by now; the early return protects
    // just the slots.
    if (numStar > kMaxStar) {
        engine::Log::Error("star > 10");
        return;
    }
    engine::GameObject* group = star.Get();
    if (!group) return;
    const auto& slots = group->transform().children();
    const bool twoColours = numStar > 5;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int slot = static_cast<int>(i);
        // With 7 stars, slots 0 and 1 get style 2 and slots 2 to 4 style 1; with 3 stars, slots 0
        // to 2 are shown in style 0.
        const int style = !twoColours ? 0 : (slot < numStar - 5 ? 2 : 1);
        const bool shown = twoColours || slot < numStar;
        engine::GameObject& slotObject = slots[i]->gameObject();
        slotObject.SetActive(shown);
        const auto& styles = slotObject.transform().children();
        for (std::size_t s = 0; s < styles.size(); ++s) styles[s]->gameObject().SetActive(static_cast<int>(s) == style);
    }
}
