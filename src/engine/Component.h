#pragma once
// Components: behaviour attached to a scene object. The runtime calls the lifecycle hooks
// (Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnGUI, OnDisable, OnDestroy, the
// application and trigger callbacks) and catches anything they throw.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include <functional>

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lower runs earlier in each per-frame walk; equal orders keep creation order.
    virtual int ExecutionOrder() const { return 0; }
    // Copy for Instantiate; components that can be cloned override this (see Cloneable).
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    std::string TypeName() const;

    // Routines owned by this component: they end when it is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // A delayed call owned by this component (dropped when it is destroyed).
    uint64_t Invoke(float seconds, std::function<void()> action, bool realTime = false);
    void CancelInvoke(uint64_t id);
    void CancelAllInvokes();

    // Lifecycle hooks, all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Flags the runtime keeps per component.
    bool hasAwoken() const { return m_Awoken; }
    bool hasStarted() const { return m_Started; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable delivered and OnDisable not yet
};

// Gives a component a copy-constructor-based CloneComponent.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
