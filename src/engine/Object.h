#pragma once
// Base of scene objects and components, and the handles that refer to them.
// A handle reads as gone (null) once its object has been destroyed; it never dangles.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: same name, new identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    uint64_t GetInstanceID() const { return m_Id; }
    // True once Destroy was asked for (the object stays usable until the end of the frame).
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    const std::shared_ptr<Liveness>& LivenessToken() const { return m_Life; }

protected:
    friend class Runtime;
    friend class GameObject;
    bool m_DestroyRequested = false;

private:
    uint64_t m_Id;
    std::shared_ptr<Liveness> m_Life;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : m_Ptr(p) {
        if (p) m_Life = p->LivenessToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : m_Ptr(other.m_Ptr), m_Life(other.m_Life) {}

    T* Get() const { return (m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        m_Ptr = nullptr;
        m_Life.reset();
    }

private:
    template <class U>
    friend class Handle;
    T* m_Ptr = nullptr;
    std::shared_ptr<const Liveness> m_Life;
};

}  // namespace engine
