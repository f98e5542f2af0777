/*
 * Implements the scene object on top of the runtime, which creates objects, registers components
 * and carries out destruction. Changes of activity and new components are recorded here first and
 * then reported to the runtime. Instantiate rebuilds a whole subtree through the same Attach that
 * AddComponent uses.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string n) : Object(std::move(n)), m_Runtime(&runtime), m_Transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Runtime::Require().NewObject(std::move(name), parent);
}

GameObject* GameObject::parent() const {
    return m_Transform.parent() ? &m_Transform.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->m_ActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Has to be read before the flag changes, so that the runtime can compare the old effective
    // state with the new one. Under an inactive parent both are false.
    bool was = activeInHierarchy();
    m_ActiveSelf = active;
    m_Runtime->OnHierarchyActivityChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before the runtime hears of it, so its callbacks
    // can already use gameObject(). On an inactive object no awake is delivered here.
    raw->m_GameObject = this;
    m_Components.push_back(std::move(c));
    m_Runtime->RegisterComponent(raw);
    if (activeInHierarchy()) m_Runtime->DeliverAwakeAndEnable(raw);
}

void GameObject::Destroy(Object* object) {
    if (!object || object->m_DestroyRequested) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        g->m_Runtime->RequestDestroy(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // A component that was never attached has no runtime to ask and is ignored.
        if (c->m_GameObject) c->m_GameObject->m_Runtime->RequestDestroy(c);
    }
}

void GameObject::DestroyComponent(Component* component) { Destroy(static_cast<Object*>(component)); }

GameObject* GameObject::FindChild(const std::string& path) const {
    Transform* t = m_Transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    Runtime& rt = original.runtime();
    // Each child's Instantiate opens and closes its own pair inside this one, so the load calls
    // nest as deep as the hierarchy.
    rt.BeginLoad();
    GameObject* copy = rt.NewObject(original.name + "(Clone)", nullptr);
    // Copied before the components are attached, because Attach reads the activity to decide on
    // awake.
    copy->m_ActiveSelf = original.m_ActiveSelf;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->m_Transform.SetLocalPosition(original.m_Transform.localPosition());
    copy->m_Transform.SetLocalRotation(original.m_Transform.localRotation());
    copy->m_Transform.SetLocalScale(original.m_Transform.localScale());
    for (auto& c : original.m_Components) {
        if (c->m_DestroyRequested) continue;
        auto clone = c->CloneComponent();
        if (!clone) {
            Log::Warning("Instantiate: component " + c->TypeName() + " of " + original.name +
                         " can't be cloned and was left out");
            continue;
        }
        copy->Attach(std::move(clone));
    }
    for (auto* child : original.m_Transform.children()) {
        if (child->gameObject().m_DestroyRequested) continue;
        GameObject* cc = Instantiate(child->gameObject(), copy);
        // The recursive call has appended "(Clone)"; restoring the name leaves the suffix on the
        // topmost copy only.
        cc->name = child->gameObject().name;
    }
    if (parent) copy->m_Transform.SetParent(&parent->transform(), false);
    rt.EndLoad();
    return copy;
}

}  // namespace engine
