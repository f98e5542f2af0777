/*
 * Stores a pose relative to the parent and derives the world pose from it on request. The world
 * setters convert to local values, so what they store depends on the parent at the time of the
 * call. Links between transforms are plain pointers kept on both sides, which is why re-parenting
 * goes through SetParent.
 */
#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy
// (one parent, ordered children).
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_GameObject(&owner) {}
    // Parent and children point at this very object, so a copy would not be linked to them.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_GameObject; }

    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { m_LocalRotation = q; }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }
    Vector3 localEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Applies rotation only; unlike TransformPoint, it leaves out scale and position.
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    // The delta is along the world axes, not the object's own.
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void LookAt(Vector3 worldTarget);

    Transform* parent() const { return m_Parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    // Refers to the live list: re-parenting or reordering a child while iterating invalidates the
    // iterators.
    const std::vector<Transform*>& children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* Find(const std::string& childName) const;

private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParent();

    // Not owned; the object must outlive this transform.
    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;
    // In sibling order, which also decides which of several equal names Find returns.
    std::vector<Transform*> m_Children;
    // Relative to the parent; for a root these are the world values.
    Vector3 m_LocalPosition{};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale{1, 1, 1};
};

}  // namespace engine
