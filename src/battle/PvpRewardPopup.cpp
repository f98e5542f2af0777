/*
 * Activates the popup and its claim button, offers the video button unless both rewards come
 * together, and counts each showing.
 */
#include "battle/PvpRewardPopup.h"

#include "engine/GameObject.h"

void PvpRewardPopup::Show(bool receiveBoth) {
    isReceiveBoth = receiveBoth;
    ++showCount;
    gameObject().SetActive(true);
    if (engine::Button* b = claimBtn.Get()) b->gameObject().SetActive(true);
    if (engine::Button* b = watchVideoBtn.Get()) b->gameObject().SetActive(!receiveBoth);
}
