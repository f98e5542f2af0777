/*
 * Works out world poses by walking up the parent links, and turns world values back into local
 * ones for storage. No world value is cached, so a moved parent shows in its descendants at the
 * next read. An object is listed either among its parent's children or among the runtime's roots,
 * and SetParent moves it from one list to the other.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

Vector3 Transform::position() const { return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition; }

void Transform::SetPosition(Vector3 world) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    m_LocalRotation = m_Parent ? m_Parent->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it
    // is only an approximation.
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (1,0,0), the point
    // (3,0,0) becomes (7,0,0) in the parent's space.
    Vector3 p = m_LocalRotation * Vector3::Scale(local, m_LocalScale) + m_LocalPosition;
    return m_Parent ? m_Parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost ancestor first, the reverse of TransformPoint. An axis with zero scale
    // cannot be undone and gives 0.
    Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    p = m_LocalRotation.Inverse() * (p - m_LocalPosition);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, m_LocalScale.x), safeDiv(p.y, m_LocalScale.y), safeDiv(p.z, m_LocalScale.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 d = worldTarget - position();
    // A target almost at this position gives no direction, so the rotation is kept.
    if (d.SqrMagnitude() > kEpsilon) SetRotation(Quaternion::LookRotation(d));
}

// Leaves the object in neither list; the caller must put it into one, as SetParent does.
void Transform::DetachFromParent() {
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_Parent = nullptr;
    } else {
        m_GameObject->runtime().RemoveRoot(m_GameObject);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_Parent) return;
    // A cycle would make the recursive world getters run without end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    bool wasActive = m_GameObject->activeInHierarchy();
    // The world pose must be read while the old parent is still linked.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    m_Parent = newParent;
    if (newParent)
        newParent->m_Children.push_back(this);
    else
        m_GameObject->runtime().AddRoot(m_GameObject);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5.
        m_LocalScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    m_GameObject->runtime().OnHierarchyActivityChanged(*m_GameObject, wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_Children : std::vector<Transform*>{};
    if (!m_Parent) {
        const auto& roots = m_GameObject->runtime().roots();
        auto it = std::find(roots.begin(), roots.end(), m_GameObject);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) {
        m_GameObject->runtime().SetRootIndex(m_GameObject, index);
        return;
    }
    auto& list = m_Parent->m_Children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after the removal: moving A to 1 in [A,B,C] gives [B,A,C]. For a
    // child, clamping turns the huge index of SetAsLastSibling into the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == other) return true;
    return false;
}

// Descends one level per '/' part, taking the first child with that name and never going back: if
// two children are called "a", "a/b" looks only in the first.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->m_Children)
            if (c->m_GameObject->name == part && !c->m_GameObject->IsDestroyRequested()) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

}  // namespace engine
