#pragma once
// Placeholder of the three-card reward popup (the unit cards' popup) for the arena's win and chest
// rewards: state only. It keeps what each of its two cards shows (a unit with stars, coins, or a
// treasure of coins), whether both rewards come together, and whether it shows; its claim and
// watch-video buttons are real engine buttons. The popup with its flipping cards replaces it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "state/CharacterClass.h"

class PvpRewardPopup : public engine::Component {
public:
    struct CardFace {
        enum class Kind { None, Unit, Gold, Treasure };
        Kind kind = Kind::None;
        CharacterClass unitClass = CharacterClass::None;
        int stars = 0;
        int64_t gold = 0;

        static CardFace Unit(CharacterClass c, int stars) { return {Kind::Unit, c, stars, 0}; }
        static CardFace Gold(int64_t gold) { return {Kind::Gold, CharacterClass::None, 0, gold}; }
        static CardFace Treasure(int64_t gold) { return {Kind::Treasure, CharacterClass::None, 0, gold}; }
    };

    engine::Handle<engine::Button> claimBtn;
    engine::Handle<engine::Button> watchVideoBtn;
    CardFace normalCard;
    CardFace bonusCard;
    bool isReceiveBoth = false;  // both rewards at once (no ad choice)
    int showCount = 0;

    // Shows the popup; with both rewards together the watch-video button hides.
    void Show(bool receiveBoth);
    void Hide() { gameObject().SetActive(false); }
    bool IsShown() const { return gameObject().activeInHierarchy(); }
};
