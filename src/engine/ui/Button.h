#pragma once
// A button: a click (press and release over it) or a submit calls the onClick listeners, when
// the button is active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    // Listeners added at run time belong to the original and are not copied.
    Button(const Button& other) : Cloneable<Button, Selectable>(other) {}

    UiEvent<> onClick;

    // What a click does: runs the listeners when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine
