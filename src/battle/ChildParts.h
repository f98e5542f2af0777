#pragma once
// Finding a unit's parts by object name: the parts of a copied template are its own children, so
// they are looked up in the copy, never taken over from the template.
#include <string_view>

#include "engine/GameObject.h"

namespace ChildParts {

// The first object named `name` below `root` (depth-first, in child order, inactive ones included).
inline engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
    for (auto* child : root.transform().children()) {
        engine::GameObject& g = child->gameObject();
        if (g.name == name) return &g;
        if (auto* found = FindBelow(g, name)) return found;
    }
    return nullptr;
}

// The component T of the object named `name` below `root`, or null.
template <class T>
T* Named(engine::GameObject& root, std::string_view name) {
    engine::GameObject* g = FindBelow(root, name);
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace ChildParts
