#pragma once
// A scene object: name, own active flag, transform with parent and children, ordered components.
// Objects are owned by the runtime's scene; destroy takes effect at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Runtime;

class GameObject : public Object {
public:
    // Creates an object in the current runtime's scene, under `parent` when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deep copy of `original` (children and cloneable components), placed under `parent`.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys at the end of the frame (children too). Safe on null and on repeated calls.
    static void Destroy(Object* object);
    static void Destroy(GameObject* object) { Destroy(static_cast<Object*>(object)); }

    ~GameObject() override;

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    GameObject* parent() const;
    Runtime& runtime() const { return *m_Runtime; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    std::string tag = "Untagged";
    int layer = 0;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->m_DestroyRequested)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (!c->m_DestroyRequested)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : m_Transform.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    // Removes (destroys at the end of the frame) one component.
    static void DestroyComponent(Component* component);

    // Child lookups by name ("a/b" paths through Transform::Find).
    GameObject* FindChild(const std::string& path) const;

private:
    friend class Runtime;
    GameObject(Runtime& runtime, std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_Components)
            if (!c->m_DestroyRequested)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : m_Transform.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Runtime* m_Runtime;
    Transform m_Transform;
    bool m_ActiveSelf = true;
    std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace engine
