#pragma once
// The static unit card face: the art of a class with its name and description (the tables of
// CardUnit), face-down and face-up objects, a light and a shadow.
#include <array>
#include <string_view>
#include <vector>

#include "battle/CardUnit.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/CharacterClass.h"

class CardUnlock : public engine::Component {
public:
    engine::Handle<engine::RectTransform> cardRect;
    engine::Handle<engine::GameObject> faceDown;
    engine::Handle<engine::GameObject> faceUp;
    engine::Handle<engine::GameObject> light;
    engine::Handle<engine::GameObject> shadow;
    engine::Handle<engine::Text> textClassName;
    engine::Handle<engine::Text> textClassDescription;
    std::vector<engine::Handle<engine::GameObject>> listUnitCard;  // one art object per class index

    static const std::array<std::string_view, 9>& unitClassName() { return CardUnit::unitClassName; }
    static const std::array<std::string_view, 9>& unitClassDescription() { return CardUnit::unitClassDescription; }

    virtual void SetCharacterClass(CharacterClass characterClass);
    // Face-down object shown when not up, face-up object when up; turning face down also puts the
    // light out.
    void SetFaceUp(bool isUp);
    void PlayEffect(bool isActive);
    void SetShadow(bool isShadow);
};
