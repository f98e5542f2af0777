#pragma once
// Small builders of UI objects for the scene builders: a panel (an object with a rectangle), a
// button with its image, a text, an image, and a panel carrying a component; and showing or hiding
// an object that may be missing (SetShown).
#include <string>

#include "battle/SetShown.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SceneUi {

inline engine::GameObject* Panel(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(*g);
    return g;
}

inline engine::Button* MakeButton(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* g = Panel(name, parent);
    g->AddComponent<engine::Image>();
    return g->AddComponent<engine::Button>();
}

inline engine::Text* MakeText(const std::string& name, engine::GameObject* parent) {
    return Panel(name, parent)->AddComponent<engine::Text>();
}

inline engine::Image* MakeImage(const std::string& name, engine::GameObject* parent) {
    return Panel(name, parent)->AddComponent<engine::Image>();
}

template <class T>
T* Group(const std::string& name, engine::GameObject* parent) {
    return Panel(name, parent)->AddComponent<T>();
}

// Shows or hides an object, or a component's object, when there is one.
using ::SetShown;

}  // namespace SceneUi
