#pragma once
// Shows or hides a referenced scene object, or the object of a referenced component; nothing when
// the reference is unset or gone. Scene references of widgets are often optional.
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Object.h"

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

template <class T>
    requires std::is_base_of_v<engine::Component, T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}
