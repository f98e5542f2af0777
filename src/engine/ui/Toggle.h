#pragma once
// An on/off switch. A click flips isOn (within a ToggleGroup, a click on the toggle that is on
// keeps it on unless the group allows switching off) and tells onValueChanged. The graphic (the
// check mark) is enabled while the toggle is on.
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    Handle<Graphic> graphic;  // shown while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void UpdateGraphic();

    bool m_IsOn = true;
    Handle<ToggleGroup> m_Group;
};

}  // namespace engine
