#pragma once
// An older component of the unit templates that nothing reads: the class and tier of a template.
#include "engine/Component.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class GroupCharacter : public engine::Cloneable<GroupCharacter> {
public:
    CharacterClass characterClass = CharacterClass::PunchMan;
    CharacterGroupTier characterGroupTier = CharacterGroupTier::Tier1;
};
