/*
 * Keeps the registered colliders, finds which of them overlap on the ground plane at each fixed
 * step, and answers ray and overlap queries. Register and Unregister keep the entries sorted by
 * creation id and mirror each entry's position in its collider's m_WorldIndex. Step refreshes the
 * shapes, lets the Box2D tree propose pairs, compares the result with the contacts of the step
 * before and then delivers the enter, stay and exit messages. The queries walk the entries and
 * read the transforms afresh, so they leave the state of the step alone.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/PhaseHook.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/SphereCollider.h"

namespace engine::detail {
namespace {
// Box2D works in metres with a slop of a few millimetres; our shapes are exact: boxes get no
// rounding radius, and sides below this length count as this length.
constexpr float kMinHalfSide = 0.0005f;
constexpr float kFar = 3.402823466e+38f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Yaw of a rotation in radians: the angle from +z toward +x of its forward on the ground plane.
float Yaw(const Quaternion& q) {
    Vector3 f = q * Vector3::Forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) return std::atan2(f.x, f.z);
    // Looking straight up or down leaves forward no heading, so right is used instead. At a yaw of
    // 90 degrees right points to (0, 0, -1), and atan2(1, 0) gives those 90 degrees back.
    Vector3 r = q * Vector3::Right();
    return std::atan2(-r.z, r.x);
}

// Whether a layer mask takes the layer; a layer outside 0..31 only by the mask of all layers.
bool InMask(int layer, int layerMask) {
    // Mask 5 takes layers 0 and 2. The range test comes first because shifting a 32-bit value by
    // 32 or more is undefined.
    return (layer >= 0 && layer < 32) ? ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0 : layerMask == -1;
}

// A request on the object counts as well, since the collider goes with its object without being
// asked itself.
bool Gone(const Collider* c) { return c->IsDestroyRequested() || c->gameObject().IsDestroyRequested(); }

void RunStep() { PhysicsWorld::Instance().Step(); }
void ForgetAll() { PhysicsWorld::Instance().Clear(); }
}  // namespace

// Holds the Box2D types, so that the header needs none of them.
struct PhysicsWorld::Impl {
    // One registered collider with its shape as last computed by UpdateShape. Entries move in
    // memory when others are inserted or erased, so references to them must not be kept across
    // Register or Unregister.
    struct Entry {
        Entry() {
            xf.SetIdentity();
            aabb.lowerBound.SetZero();
            aabb.upperBound.SetZero();
            box.SetAsBox(kMinHalfSide, kMinHalfSide);
        }
        Collider* collider = nullptr;
        uint64_t id = 0;
        // Stays b2_nullNode for planes, which keeps them out of the tree and makes Step pass over
        // them.
        int proxy = b2_nullNode;
        // This step's state.
        bool tested = false;
        bool trigger = false;
        bool body = false;
        int layer = 0;
        bool isBox = false;
        b2CircleShape circle;
        b2PolygonShape box;
        b2Transform xf;
        b2AABB aabb;
        // Points into this entry, at whichever of the two shapes isBox selects.
        const b2Shape* shape() const { return isBox ? static_cast<const b2Shape*>(&box) : &circle; }
    };
    // Two overlapping colliders, ordered and compared by creation id alone, which makes the
    // message order independent of memory addresses and of the tree's layout.
    struct Pair {
        Collider* a;  // created earlier
        Collider* b;
        uint64_t ida, idb;
        bool operator<(const Pair& o) const { return ida != o.ida ? ida < o.ida : idb < o.idb; }
        bool operator==(const Pair& o) const { return ida == o.ida && idb == o.idb; }
    };
    enum class Kind { Enter, Stay, Exit };
    struct Message {
        Pair pair;
        Kind kind;
    };

    PhaseHook hook{FramePhase::Physics, RunStep, ForgetAll};
    std::vector<Entry> entries;  // creation order; Collider::m_WorldIndex points here
    // The user data of a proxy is the Collider, not the Entry, because entries change their
    // addresses; m_WorldIndex leads back to the entry.
    b2DynamicTree tree;
    std::vector<Pair> contacts;  // overlapping at the last step, in pair order
    std::vector<Pair> found;     // this step's, reused
    std::vector<Message> messages;
    uint32_t ignore[32] = {};
    bool stepping = false;

    // Query state.
    const Entry* probe = nullptr;

    // Called by the tree for each proxy whose enlarged box meets the probe's box. Returning true
    // continues the search, so a rejected candidate must return true as well.
    bool QueryCallback(int32 proxyId) {
        auto* other = static_cast<Collider*>(tree.GetUserData(proxyId));
        const Entry& a = *probe;
        const Entry& b = entries[static_cast<size_t>(other->m_WorldIndex)];
        // Drops the probe itself and one of the two directions: of colliders 3 and 7, only the
        // search from 3 reports the pair. It also drops proxies whose shape could not be updated
        // in this step, as their boxes are old.
        if (b.id <= a.id || !b.tested) return true;
        // A pair needs a trigger on at least one side and, by the next test, a rigidbody on at
        // least one side.
        if (!a.trigger && !b.trigger) return true;
        if (!a.body && !b.body) return true;
        if (Ignored(a.layer, b.layer)) return true;
        if (b2TestOverlap(a.shape(), 0, b.shape(), 0, a.xf, b.xf)) found.push_back({a.collider, b.collider, a.id, b.id});
        return true;
    }

    bool Ignored(int la, int lb) const {
        if (la < 0 || la >= 32 || lb < 0 || lb >= 32) return false;
        return (ignore[la] >> lb) & 1u;
    }

    void Reindex(size_t from) {
        for (size_t i = from; i < entries.size(); ++i) entries[i].collider->m_WorldIndex = static_cast<int>(i);
    }

    // The ground-plane shape from the transform; false when it can't take part.
    bool UpdateShape(Entry& e) {
        Collider& c = *e.collider;
        // Cleared first and set again at the very end, so that each early return leaves the entry
        // out of the step.
        e.tested = false;
        if (c.shape() == ColliderShape::Plane || Gone(&c)) return false;
        Transform& t = c.transform();
        Vector3 p = t.TransformPoint(c.center);
        Vector3 s = Abs(t.lossyScale());
        if (!Finite(p) || !Finite(s)) return false;
        // World x and z become Box2D's x and y; the height is dropped here.
        e.xf.Set(b2Vec2(p.x, p.z), 0.0f);
        e.isBox = false;
        switch (c.shape()) {
            case ColliderShape::Sphere:
                // A sphere grows with the largest of the three scales, a capsule with the larger
                // of x and z only. With radius 0.5 and scale (2, 5, 3) the sphere gets 2.5 and the
                // capsule 1.5.
                e.circle.m_radius = std::fabs(static_cast<SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
                break;
            case ColliderShape::Capsule:
                e.circle.m_radius = std::fabs(static_cast<CapsuleCollider&>(c).radius) * std::max(s.x, s.z);
                break;
            case ColliderShape::Box: {
                Vector3 size = Abs(static_cast<BoxCollider&>(c).size);
                float yaw = Yaw(t.rotation());
                if (!std::isfinite(yaw)) return false;
                e.isBox = true;
                // SetAsBox takes half sides: size 2 at scale 3 gives 3. The lower bound keeps a
                // box with a zero side a valid polygon.
                e.box.SetAsBox(std::max(size.x * s.x * 0.5f, kMinHalfSide), std::max(size.z * s.z * 0.5f, kMinHalfSide));
                e.box.m_radius = 0.0f;
                // Our frame is left-handed (+x right, +z forward seen from above): a yaw turns +z
                // toward +x, which is a clockwise turn in Box2D's (x, y) plane.
                e.xf.Set(b2Vec2(p.x, p.z), -yaw);
                break;
            }
            case ColliderShape::Plane: return false;
        }
        if (!std::isfinite(e.circle.m_radius)) return false;
        e.circle.m_p.SetZero();
        e.shape()->ComputeAABB(&e.aabb, e.xf, 0);
        e.trigger = c.isTrigger;
        e.body = c.attachedRigidbody() != nullptr;
        e.layer = c.gameObject().layer;
        e.tested = true;
        return true;
    }

    void Deliver(Kind kind, Collider& to, Collider& other) {
        GameObject& g = to.gameObject();
        // Goes by index and reads the size anew each turn, because a handler may add components
        // and so move the vector's storage.
        for (size_t i = 0; i < g.components().size(); ++i) {
            Component* comp = g.components()[i].get();
            if (!comp->hasAwoken() || comp->IsDestroyRequested()) continue;
            switch (kind) {
                case Kind::Enter: Runtime::Guard("OnTriggerEnter", [&] { comp->OnTriggerEnter(other); }); break;
                case Kind::Stay: Runtime::Guard("OnTriggerStay", [&] { comp->OnTriggerStay(other); }); break;
                case Kind::Exit: Runtime::Guard("OnTriggerExit", [&] { comp->OnTriggerExit(other); }); break;
            }
        }
    }

    static bool Live(const Collider* c) { return c->isRegistered() && !Gone(c); }
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: runtimes (and their hooks) may outlive static destruction order.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}

void PhysicsWorld::Register(Collider* c) {
    // An index of zero or more means already registered, so a second call changes nothing.
    if (c->m_WorldIndex >= 0) return;
    m->hook.Ensure();
    Impl::Entry e;
    e.collider = c;
    e.id = c->creationId();
    // A collider that registers late still gets its place by creation. With ids 2, 5 and 9
    // present, id 4 goes in at index 1, and the entries from there on are renumbered.
    auto it = std::lower_bound(m->entries.begin(), m->entries.end(), e.id,
                               [](const Impl::Entry& x, uint64_t id) { return x.id < id; });
    size_t at = static_cast<size_t>(it - m->entries.begin());
    m->entries.insert(it, e);
    m->Reindex(at);
    if (c->shape() != ColliderShape::Plane) {
        // Taken only after the insert, which may have moved the entries.
        Impl::Entry& placed = m->entries[at];
        b2AABB box;
        box.lowerBound.SetZero();
        box.upperBound.SetZero();
        // When no shape can be computed the proxy starts with a zero box at the origin; Step moves
        // it once the shape is usable.
        if (m->UpdateShape(placed)) box = placed.aabb;
        placed.tested = false;  // takes part from the next step on
        placed.proxy = m->tree.CreateProxy(box, c);
    }
}

void PhysicsWorld::Unregister(Collider* c) {
    int index = c->m_WorldIndex;
    // The stored index is trusted only if the entry there really belongs to this collider;
    // otherwise the call does nothing.
    if (index < 0 || index >= static_cast<int>(m->entries.size()) || m->entries[static_cast<size_t>(index)].collider != c) return;
    auto& e = m->entries[static_cast<size_t>(index)];
    if (e.proxy != b2_nullNode) m->tree.DestroyProxy(e.proxy);
    m->entries.erase(m->entries.begin() + index);
    c->m_WorldIndex = -1;
    // The entries behind the erased one moved down by one, so their colliders need new indices
    // before QueryCallback uses them.
    m->Reindex(static_cast<size_t>(index));
    // No exit: the pairs are forgotten.
    std::erase_if(m->contacts, [c](const Impl::Pair& p) { return p.a == c || p.b == c; });
}

size_t PhysicsWorld::colliderCount() const { return m->entries.size(); }

void PhysicsWorld::Step() {
    // A handler that leads back here would rebuild the message list while the loop below is
    // walking it.
    if (m->stepping) return;
    m->stepping = true;
    // 1. Shapes and the broadphase.
    for (auto& e : m->entries) {
        if (e.proxy == b2_nullNode) continue;
        // If the update fails, the proxy stays where it was and the cleared tested flag keeps it
        // out of the pairs.
        if (m->UpdateShape(e)) m->tree.MoveProxy(e.proxy, e.aabb, b2Vec2_zero);
    }
    // 2. Overlapping pairs, each once (the earlier collider asks).
    m->found.clear();
    for (auto& e : m->entries) {
        if (!e.tested) continue;
        m->probe = &e;
        m->tree.Query(m.get(), e.aabb);
    }
    m->probe = nullptr;
    // The tree reports in no useful order, and the merge below works only on two sorted lists.
    std::sort(m->found.begin(), m->found.end());
    // 3. Messages in pair order: new pairs enter, kept ones stay, lost ones exit. A collider that is
    // being destroyed sends no exit.
    m->messages.clear();
    auto& was = m->contacts;
    auto& now = m->found;
    size_t i = 0, j = 0;
    while (i < was.size() || j < now.size()) {
        // Example: the last step had 1-2 and 1-4, this one has 1-2 and 2-3. Then 1-2 stays, 1-4
        // sorts before 2-3 and exits, and 2-3 enters.
        if (j == now.size() || (i < was.size() && was[i] < now[j])) {
            if (!Gone(was[i].a) && !Gone(was[i].b)) m->messages.push_back({was[i], Impl::Kind::Exit});
            ++i;
        } else if (i == was.size() || now[j] < was[i]) {
            m->messages.push_back({now[j++], Impl::Kind::Enter});
        } else {
            m->messages.push_back({now[j++], Impl::Kind::Stay});
            ++i;
        }
    }
    // Done before any handler runs, so that an Unregister from a handler removes its pairs from
    // the list that the next step compares with. The old list's storage is reused for the next
    // search.
    m->contacts.swap(m->found);
    // 4. Dispatch; the handlers may disable or destroy colliders met later in the list.
    for (const auto& msg : m->messages) {
        Collider* a = msg.pair.a;
        Collider* b = msg.pair.b;
        if (!Impl::Live(a) || !Impl::Live(b)) continue;
        m->Deliver(msg.kind, *a, *b);
        // Asked again, since the handlers of the first side may have taken either collider out.
        if (!Impl::Live(a) || !Impl::Live(b)) continue;
        m->Deliver(msg.kind, *b, *a);
    }
    m->messages.clear();
    m->stepping = false;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) const {
    // Written as !(x >= 0) so that NaN is refused along with negative distances.
    if (hits.empty() || !(maxDistance >= 0) || !Finite(ray.origin) || !Finite(ray.direction)) return 0;
    Vector3 d = ray.direction.Normalized();
    // A normalized vector has squared length 1, so a value below 0.5 means the direction had no
    // usable length.
    if (d.SqrMagnitude() < 0.5f) return 0;
    int count = 0;
    int capacity = static_cast<int>(hits.size());
    for (const auto& e : m->entries) {
        Collider* c = e.collider;
        if (Gone(c)) continue;
        if (!InMask(c->gameObject().layer, layerMask)) continue;
        RaycastHit hit;
        if (!RaycastCollider(*c, ray.origin, d, maxDistance, hit)) continue;
        // Insert nearest first; equal distances keep creation order.
        int at = count;
        while (at > 0 && hits[static_cast<size_t>(at - 1)].distance > hit.distance) --at;
        // With room for 2 and hits at 3 and 7, a hit at 9 lands at index 2 and is dropped, while
        // one at 5 lands at index 1 and replaces the 7.
        if (at >= capacity) continue;
        int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) hits[static_cast<size_t>(k)] = hits[static_cast<size_t>(k - 1)];
        hits[static_cast<size_t>(at)] = hit;
        if (count < capacity) ++count;
    }
    return count;
}

int PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask) const {
    if (results.empty() || !(radius >= 0.0f) || !std::isfinite(radius) || !Finite(position)) return 0;
    b2CircleShape probe;
    probe.m_radius = radius;
    probe.m_p.SetZero();
    b2Transform at;
    at.Set(b2Vec2(position.x, position.z), 0.0f);
    size_t count = 0;
    for (const auto& e : m->entries) {
        // Entries are in creation order, so stopping when full keeps the earliest ones.
        if (count == results.size()) break;
        if (!InMask(e.collider->gameObject().layer, layerMask)) continue;
        // The shape as it stands now, in a copy: the step's own state stays as the last step left it.
        Impl::Entry now = e;
        // Also refuses planes and colliders that are being destroyed.
        if (!m->UpdateShape(now)) continue;
        if (b2TestOverlap(&probe, 0, now.shape(), 0, at, now.xf)) results[count++] = e.collider;
    }
    return static_cast<int>(count);
}

bool PhysicsWorld::RaycastCollider(Collider& c, Vector3 origin, Vector3 dir, float maxDistance, RaycastHit& hit) {
    Transform& t = c.transform();
    Quaternion q = t.rotation();
    Vector3 at = t.TransformPoint(c.center);
    if (c.shape() == ColliderShape::Plane) {
        Vector3 n = (q * Vector3::Up()).Normalized();
        Plane plane(n, at);
        float enter = 0;
        if (!plane.Raycast(Ray(origin, dir), enter) || enter > maxDistance) return false;
        // The normal is turned to face the ray's origin: a ray coming from below a floor gets the
        // floor's normal reversed.
        hit = {&c, origin + dir * enter, Vector3::Dot(dir, n) < 0 ? n : -n, enter};
        return true;
    }
    if (c.shape() != ColliderShape::Box) return false;
    // Slabs in the box's own axes; a ray that starts inside the box does not hit it.
    Vector3 half = Vector3::Scale(Abs(static_cast<BoxCollider&>(c).size), Abs(t.lossyScale())) * 0.5f;
    // Rotation keeps lengths, so distances found in the box's axes are also world distances, given
    // that dir has unit length.
    Quaternion inv = q.Inverse();
    Vector3 o = inv * (origin - at);
    Vector3 v = inv * dir;
    float o3[3] = {o.x, o.y, o.z}, v3[3] = {v.x, v.y, v.z}, h3[3] = {half.x, half.y, half.z};
    float enter = -kFar, leave = kFar;
    int axis = -1;
    float sign = 0;
    for (int k = 0; k < 3; ++k) {
        // The ray runs along this pair of faces: it misses if it starts outside them, and
        // otherwise they set no limit. This also avoids dividing by almost zero.
        if (std::fabs(v3[k]) < 1e-12f) {
            if (std::fabs(o3[k]) > h3[k]) return false;
            continue;
        }
        // With half side 1, origin -3 and direction +1 this gives 2 and 4, entering through the
        // negative face. From +3 with direction -1 it gives 4 and 2, so they are swapped and the
        // sign becomes positive.
        float t1 = (-h3[k] - o3[k]) / v3[k];
        float t2 = (h3[k] - o3[k]) / v3[k];
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The latest entry over the axes is where the ray meets the box. On an exact tie at an
        // edge the earlier axis keeps the normal.
        if (t1 > enter) {
            enter = t1;
            axis = k;
            sign = s;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it.
    if (axis < 0 || enter < 0 || enter > maxDistance) return false;
    Vector3 local{};
    (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = sign;
    hit = {&c, origin + dir * enter, (q * local).Normalized(), enter};
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // Both directions are written, which lets QueryCallback look up just one of them.
        m->ignore[a] |= 1u << b;
        m->ignore[b] |= 1u << a;
    } else {
        m->ignore[a] &= ~(1u << b);
        m->ignore[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return m->Ignored(a, b); }

void PhysicsWorld::ResetLayers() { std::fill(std::begin(m->ignore), std::end(m->ignore), 0u); }

void PhysicsWorld::Clear() {
    for (auto& e : m->entries) {
        // Back to -1 so that the collider can register again and a late Unregister does nothing.
        // The layer matrix is left as it is.
        e.collider->m_WorldIndex = -1;
        if (e.proxy != b2_nullNode) m->tree.DestroyProxy(e.proxy);
    }
    m->entries.clear();
    m->contacts.clear();
    m->found.clear();
    m->messages.clear();
}

}  // namespace engine::detail
