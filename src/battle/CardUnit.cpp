/*
 * Puts a class's art and texts on a card and leaves the flip itself to CardBase. Opening stores
 * class and tier first, because the star is decided only when the card turns face up, from the
 * stored tier. In auto-play the completion runs at once and the card stays untouched.
 */
#include "battle/CardUnit.h"

#include <string>

#include "battle/SetShown.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "state/Game.h"

void CardUnit::ShowClassFace(const std::vector<engine::Handle<engine::GameObject>>& art, engine::Text* name,
                             engine::Text* description, CharacterClass characterClass) {
    const int index = static_cast<int>(characterClass);
    // The art list and the text tables are bounded separately, so a short list hides all art but
    // still gives the texts.
    for (std::size_t i = 0; i < art.size(); ++i) SetShown(art[i], static_cast<int>(i) == index);
    const bool known = index >= 0 && index < static_cast<int>(unitClassName.size());
    if (!known) engine::Log::Warning("unit card: no name for class " + CharacterClasses::Name(characterClass));
    if (name) name->text = known ? std::string(unitClassName[static_cast<std::size_t>(index)]) : std::string();
    if (description)
        description->text = known ? std::string(unitClassDescription[static_cast<std::size_t>(index)]) : std::string();
}

void CardUnit::SetCharacterClass(CharacterClass characterClass) {
    ShowClassFace(listUnitCard, textClassName.Get(), textClassDescription.Get(), characterClass);
}

void CardUnit::SetCharacterClass(CharacterClass characterClass, CharacterGroupTier tier) {
    m_Class = characterClass;
    m_Tier = tier;
    SetCharacterClass(characterClass);
}

void CardUnit::OpenCard(CharacterClass characterClass, CharacterGroupTier tier, std::function<void()> complete) {
    if (Quenzo::Pool::Get<Quenzo::Game>()->isAutoPlay) {
        if (complete) complete();
        return;
    }
    SetShown(star, false);
    SetCharacterClass(characterClass, tier);
    // Must be set before the flip starts, and reads the tier when it runs.
    onFaceUp = [this] { SetShown(star, m_Tier == CharacterGroupTier::Tier2); };
    CardBase::OpenCard(std::move(complete));
}
