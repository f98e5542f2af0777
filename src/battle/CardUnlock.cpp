/*
 * Switches the parts of a card that does not animate, borrowing the class face from CardUnit.
 */
#include "battle/CardUnlock.h"

#include "battle/SetShown.h"

void CardUnlock::SetCharacterClass(CharacterClass characterClass) {
    CardUnit::ShowClassFace(listUnitCard, textClassName.Get(), textClassDescription.Get(), characterClass);
}

void CardUnlock::SetFaceUp(bool isUp) {
    SetShown(faceDown, !isUp);
    SetShown(faceUp, isUp);
    // Turning face up leaves the light alone; PlayEffect switches it on.
    if (!isUp) SetShown(light, false);
}

void CardUnlock::PlayEffect(bool isActive) { SetShown(light, isActive); }

void CardUnlock::SetShadow(bool isShadow) { SetShown(shadow, isShadow); }
