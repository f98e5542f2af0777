#pragma once
// The animated unit card of the purchase reveal: the art of the unit's class, its name and
// one-line description, and a star shown as it turns face up when the tier is Tier2.
//
// The class tables are indexed by the class value 0 (PunchMan) to 8 (Archer); the same tables
// serve CardUnlock. A class outside 0..8 has no entry: its texts are empty (with a warning) and no
// art is shown.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "battle/CardBase.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class CardUnit : public CardBase {
public:
    static constexpr std::array<std::string_view, 9> unitClassName = {
        "Hooligan",       "Stick Man", "Big Brother", "Chair Thrower", "MolotovThrower",
        "Doggo",          "Bat Man",   "Bomber Man",  "Archer",
    };
    static constexpr std::array<std::string_view, 9> unitClassDescription = {
        "His fist is his weapon.",
        "Stick Man",
        "He is big. He smash them all.",
        "Don't bring a knife to a chair fight",
        "MolotovThrower",
        "You can't hide in the backline",
        "He has a bat and he is a man",
        "Art is an explosion!",
        "Shoot 'em all",
    };

    engine::Handle<engine::GameObject> star;
    engine::Handle<engine::Text> textClassName;
    engine::Handle<engine::Text> textClassDescription;
    std::vector<engine::Handle<engine::GameObject>> listUnitCard;  // one art object per class index

    // Reveals the class at the tier; `complete` runs when the reveal ends.
    void OpenCard(CharacterClass characterClass, CharacterGroupTier tier, std::function<void()> complete);
    void OpenCard() { OpenCard(CharacterClass::PunchMan, CharacterGroupTier::Tier1, nullptr); }
    using CardBase::OpenCard;

    void SetCharacterClass(CharacterClass characterClass);
    // As above, also keeping the class and tier.
    void SetCharacterClass(CharacterClass characterClass, CharacterGroupTier tier);

    CharacterClass characterClass() const { return m_Class; }
    CharacterGroupTier tier() const { return m_Tier; }

    // The face of a class: every art object whose index is the class value shown, the others
    // hidden; the name and description from the tables (empty, with a warning, outside 0..8).
    static void ShowClassFace(const std::vector<engine::Handle<engine::GameObject>>& art, engine::Text* name,
                              engine::Text* description, CharacterClass characterClass);

private:
    CharacterClass m_Class = CharacterClass::PunchMan;
    CharacterGroupTier m_Tier = CharacterGroupTier::Tier1;
};
