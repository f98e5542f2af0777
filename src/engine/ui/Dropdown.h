#pragma once
// A drop-down list of text options. A click opens the list: a full-screen blocker (a click on it
// closes the list) and the list itself below the drop-down, both on the root canvas with sorting
// orders above everything else. Choosing an item closes the list, selects the option and tells
// onValueChanged (only when the value changes). The value always lies within the options (0 when
// there are none); the caption shows the selected option's text.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public Cloneable<Dropdown, Selectable>,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name
    };

    static constexpr int kListSortingOrder = 30000;

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    Handle<Text> captionText;
    // Height of one item of the open list in canvas units; 0 uses the drop-down's own height.
    float itemHeight = 0.0f;
    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return m_List.Get() != nullptr; }
    // The open list's object (its children are the items, in option order), or null.
    GameObject* list() const { return m_List.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    int Clamp(int v) const;
    void OnSelectItem(int index);

    std::vector<OptionData> m_Options;
    int m_Value = 0;
    Handle<GameObject> m_List;
    Handle<GameObject> m_Blocker;
};

}  // namespace engine
