/*
 * Keeps a selected index within the options and builds the open list on demand from ordinary
 * canvases, images and buttons. Show creates the blocker and the list under the root canvas; an
 * item's click goes through OnSelectItem, which closes both and then sets the value. The m_List
 * handle doubles as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace engine {

// Listeners and the handles of an open list are left out, so a copy starts closed and cannot
// destroy the original's list.
Dropdown::Dropdown(const Dropdown& other)
    : Cloneable<Dropdown, Selectable>(other),
      captionText(other.captionText),
      itemHeight(other.itemHeight),
      m_Options(other.m_Options),
      m_Value(other.m_Value) {}

int Dropdown::Clamp(int v) const {
    if (m_Options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) m_Options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    int c = Clamp(v);
    // The comparison uses the clamped value: with three options, asking for 7 while 2 is selected
    // changes nothing and tells no listener.
    if (c == m_Value) {
        RefreshShownValue();
        return;
    }
    m_Value = c;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    // Options may have shrunk since the value was set: 4 becomes 2 when three remain, without a
    // notification.
    m_Value = Clamp(m_Value);
    if (Text* t = captionText.Get()) t->text = m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(m_Value)].text;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActive() || !IsInteractable()) return;
    Canvas* own = gameObject().GetComponentInParent<Canvas>();
    if (!own) return;
    Canvas* root = own->rootCanvas();
    GameObject& rootObject = root->gameObject();
    float scale = root->scaleFactor();

    // The listeners below capture a handle instead of a raw pointer, since the drop-down may be
    // gone when one of them runs.
    Handle<Dropdown> self(this);
    GameObject* blocker = GameObject::Create("Blocker", &rootObject);
    RectTransform::Of(*blocker).Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, so items win over the blocker while the blocker still covers lower
    // canvases.
    bc->sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    m_Blocker = Handle<GameObject>(blocker);

    RectTransform& mine = RectTransform::Of(gameObject());
    Rect wr = mine.worldRect();
    // World sizes are screen pixels, so dividing by the scale gives canvas units: 60 pixels at
    // scale 2 are 30 units.
    float itemLocal = itemHeight > 0.0f ? itemHeight : wr.height / scale;
    float widthLocal = wr.width / scale;

    GameObject* listObject = GameObject::Create("Dropdown List", &rootObject);
    auto* lc = listObject->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListSortingOrder;
    listObject->AddComponent<GraphicRaycaster>();
    listObject->AddComponent<Image>();
    RectTransform& lr = RectTransform::Of(*listObject);
    // With the pivot at its top left corner, the list hangs down from the drop-down's lower left
    // corner.
    lr.SetPivot({0.0f, 1.0f});
    lr.SetSizeDelta({widthLocal, itemLocal * static_cast<float>(m_Options.size())});
    lr.SetPosition({wr.xMin(), wr.yMin(), 0.0f});

    for (size_t i = 0; i < m_Options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + m_Options[i].text, listObject);
        RectTransform& ir = RectTransform::Of(*item);
        ir.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        ir.SetPivot({0.5f, 1.0f});
        ir.SetSizeDelta({0.0f, itemLocal});
        ir.SetAnchoredPosition({0.0f, -itemLocal * static_cast<float>(i)});
        item->AddComponent<Image>();
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) d->OnSelectItem(index);
        });
        GameObject* label = GameObject::Create("Item Label", item);
        RectTransform::Of(*label).Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = m_Options[i].text;
        text->raycastTarget = false;
    }
    m_List = Handle<GameObject>(listObject);
}

void Dropdown::Hide() {
    for (Handle<GameObject>* h : {&m_List, &m_Blocker}) {
        if (GameObject* g = h->Get()) {
            // Deactivating hides the object at once, whenever Destroy takes effect, and resetting
            // the handle makes IsExpanded false immediately.
            g->SetActive(false);
            GameObject::Destroy(g);
        }
        h->Reset();
    }
}

void Dropdown::OnSelectItem(int index) {
    // Closing first means that onValueChanged listeners find the list closed and may open it
    // again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
