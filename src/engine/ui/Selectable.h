#pragma once
// Base of the interactive widgets: the interactable flag (combined with the CanvasGroups above),
// the graphic that shows the state, and the pointer and selection state.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };

    Selectable() = default;
    // Copies the settings; pointer and selection state start fresh.
    Selectable(const Selectable& other);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the first graphic on the object when not set.
    Handle<Graphic> targetGraphic;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    // Interactable, and no CanvasGroup above forbids interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    Graphic* graphic() const;
    Image* image() const;
    SelectionState currentSelectionState() const;
    // The tint the current state gives the target graphic (ColorTint transition).
    Color currentTint() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }
    bool hasSelection() const { return m_HasSelection; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
};

}  // namespace engine
