/*
 * Turns the public calls into tween cores and steers the running ones. A maker builds or takes a
 * getter and a setter, wraps them in a value, path or shake core, registers the core with the
 * shared TweenManager and returns a handle; the makers for a transform also bind the core to its
 * scene object. From then on the manager steps the core. The global operations walk a copy of the
 * manager's active root tweens, filtered by id or not, and act through handles. Tweens inside a
 * sequence are not visited on their own.
 */
#include "engine/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/SequenceCore.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/TweenerCore.h"

namespace engine {
namespace {

detail::TweenManager& Manager() { return detail::TweenManager::Instance(); }

// Creates a value core and registers it at once, which also hooks the current runtime if needed. A
// tween made inside a tween callback waits for the next step, because the manager walks a copy of
// its list.
template <class T>
std::shared_ptr<detail::TweenerCore<T>> NewTweener(std::function<T()> get, std::function<void(T)> set, const T& end,
                                                   float duration) {
    auto core = std::make_shared<detail::TweenerCore<T>>(std::move(get), std::move(set), end, duration);
    Manager().Add(core);
    return core;
}

// Binds a tween to the transform's scene object.
Tween Bound(std::shared_ptr<detail::TweenCore> core, Transform& t) {
    core->BindTo(&t.gameObject());
    return Tween(std::move(core));
}

template <class T>
Tween BoundTweener(Transform& t, std::function<T()> get, std::function<void(T)> set, const T& end, float duration,
                   bool snapping = false) {
    auto core = NewTweener<T>(std::move(get), std::move(set), end, duration);
    core->snapping = snapping;
    return Bound(core, t);
}

// An id matches what was set as the tween's own id; an object id also matches when the core refers
// to that object. Number and text ids are compared with the tween's id alone.
bool Matches(const detail::TweenCore& c, const TweenId& id) {
    if (c.id.Matches(id)) return true;
    return id.kind() == TweenId::Kind::Object && c.RefersTo(id.objectId());
}

// Runs fn on the active root tweens that match and returns how many it was called for, whether or
// not fn changed anything. An empty id selects nothing, so passing a null object does not reach
// the tweens that have no id.
template <class F>
int ForMatching(const TweenId& id, F&& fn) {
    if (id.IsNone()) return 0;
    int n = 0;
    for (auto& core : Manager().ActiveRoots()) {
        // An earlier fn call may have ended this tween, since the list was copied before the loop.
        if (!core->active || !Matches(*core, id)) continue;
        ++n;
        fn(Tween(core));
    }
    return n;
}

template <class F>
int ForAll(F&& fn) {
    int n = 0;
    for (auto& core : Manager().ActiveRoots()) {
        if (!core->active) continue;
        ++n;
        fn(Tween(core));
    }
    return n;
}

// Rotation tweens that add Euler angles to the rotation the object had at the start: the getter
// takes that rotation (it runs once, at the start) and the tweened value is the added angles.
Tween AxisAdd(Transform& t, Vector3 euler, float duration, bool local, bool worldAxes) {
    // Shared by both accessors: the getter fills it, so it must run before the first write. Each
    // write builds on this fixed rotation, which keeps rounding errors from piling up over the
    // steps.
    auto base = std::make_shared<Quaternion>();
    Transform* p = &t;
    auto get = [p, base, local] {
        *base = local ? p->localRotation() : p->rotation();
        return Vector3::Zero();
    };
    auto set = [p, base, local, worldAxes](Vector3 v) {
        // v runs from zero to euler as plain angles, so 720 degrees makes two full turns. The
        // added rotation goes on the left to turn around fixed axes and on the right to turn
        // around the object's own; with local set, the fixed axes are the parent's.
        Quaternion add = Quaternion::Euler(v);
        Quaternion q = worldAxes ? add * *base : *base * add;
        if (local)
            p->SetLocalRotation(q);
        else
            p->SetRotation(q);
    };
    return BoundTweener<Vector3>(t, get, set, euler, duration);
}

Tween RotateWith(Transform& t, Vector3 euler, float duration, RotateMode mode, bool local) {
    Transform* p = &t;
    switch (mode) {
        // Blends rotations, which takes the shorter way: from 0 to 270 degrees around one axis it
        // turns 90 degrees backwards.
        case RotateMode::Fast:
            if (local)
                return BoundTweener<Quaternion>(
                    t, [p] { return p->localRotation(); }, [p](Quaternion q) { p->SetLocalRotation(q); },
                    Quaternion::Euler(euler), duration);
            return BoundTweener<Quaternion>(
                t, [p] { return p->rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, Quaternion::Euler(euler),
                duration);
        // Blends the three angles as a vector, so a turn from 0 to 720 degrees really goes around
        // twice.
        case RotateMode::FastBeyond360:
            if (local)
                return BoundTweener<Vector3>(
                    t, [p] { return p->localEulerAngles(); }, [p](Vector3 e) { p->SetLocalEulerAngles(e); }, euler,
                    duration);
            return BoundTweener<Vector3>(
                t, [p] { return p->eulerAngles(); }, [p](Vector3 e) { p->SetEulerAngles(e); }, euler, duration);
        case RotateMode::WorldAxisAdd:
            return AxisAdd(t, euler, duration, local, true);
        case RotateMode::LocalAxisAdd:
            return AxisAdd(t, euler, duration, local, false);
    }
    return {};
}

// Waypoints are taken in the same space as the accessors: relative to the parent when local,
// otherwise world. The path itself is built when the tween starts up, from the position the object
// has then.
Tween PathWith(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution,
               bool local) {
    Transform* p = &t;
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (local) {
        get = [p] { return p->localPosition(); };
        set = [p](Vector3 v) { p->SetLocalPosition(v); };
    } else {
        get = [p] { return p->position(); };
        set = [p](Vector3 v) { p->SetPosition(v); };
    }
    auto core = std::make_shared<detail::PathTweenCore>(std::move(get), std::move(set), std::move(waypoints), type,
                                                        resolution, duration);
    Manager().Add(core);
    return Bound(core, t);
}

// The getter gives the value to shake around, and the setter receives that value plus an offset.
// Position, scale and rotation can share this, as the two functions decide what is shaken.
Tween Shake(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
            Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    auto core = std::make_shared<detail::ShakeTweenCore>(std::move(get), std::move(set), duration, strength, vibrato,
                                                         randomness, snapping, fadeOut);
    Manager().Add(core);
    return Bound(core, t);
}

}  // namespace

namespace detail {
// With start null the tween reads its start through the getter when it begins; otherwise *start is
// copied, so the pointer has to be valid for this call alone. The tween is bound to no object
// here.
template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, const T& end, const T* start,
                  float duration) {
    auto core = NewTweener<T>(std::move(getter), std::move(setter), end, duration);
    if (start) core->SetStart(*start);
    return Tween(core);
}
// Callers in other source files link against these instances, so a new value type needs one here
// and one for TweenerCore.
template Tween MakeTweener<float>(std::function<float()>, std::function<void(float)>, const float&, const float*, float);
template Tween MakeTweener<double>(std::function<double()>, std::function<void(double)>, const double&, const double*,
                                   float);
template Tween MakeTweener<int>(std::function<int()>, std::function<void(int)>, const int&, const int*, float);
template Tween MakeTweener<int64_t>(std::function<int64_t()>, std::function<void(int64_t)>, const int64_t&,
                                    const int64_t*, float);
template Tween MakeTweener<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, const Vector2&,
                                    const Vector2*, float);
template Tween MakeTweener<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, const Vector3&,
                                    const Vector3*, float);
template Tween MakeTweener<Color>(std::function<Color()>, std::function<void(Color)>, const Color&, const Color*,
                                  float);
template Tween MakeTweener<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                       const Quaternion&, const Quaternion*, float);
}  // namespace detail

// ---- settings

void Tweens::Init(bool recycle, bool safeMode, LogLevel logLevel) {
    auto& c = Manager().config;
    c.recycle = recycle;
    c.safeMode = safeMode;
    c.logLevel = logLevel;
    // Without a current runtime this does nothing, and the first tween made later tries again.
    Manager().EnsureHooked();
}

void Tweens::SetSafeMode(bool safeMode) { Manager().config.safeMode = safeMode; }
bool Tweens::SafeMode() { return Manager().config.safeMode; }
void Tweens::SetRecycling(bool recycle) { Manager().config.recycle = recycle; }
bool Tweens::Recycling() { return Manager().config.recycle; }
void Tweens::SetLogLevel(LogLevel level) { Manager().config.logLevel = level; }
LogLevel Tweens::GetLogLevel() { return Manager().config.logLevel; }
// Hands out the live settings: a new timeScale counts from the next step, which reads it once for
// the whole walk.
TweenConfig& Tweens::Config() { return Manager().config; }
int Tweens::ClearAll() { return Manager().ClearAll(); }
void Tweens::ResetForTests() { Manager().ResetForTests(); }

// ---- global control

int Tweens::Kill(const TweenId& id, bool complete) {
    return ForMatching(id, [complete](Tween t) { t.Kill(complete); });
}
int Tweens::KillAll(bool complete) {
    return ForAll([complete](Tween t) { t.Kill(complete); });
}
int Tweens::Complete(const TweenId& id, bool withCallbacks) {
    return ForMatching(id, [withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int Tweens::CompleteAll(bool withCallbacks) {
    return ForAll([withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int Tweens::Pause(const TweenId& id) {
    return ForMatching(id, [](Tween t) { t.Pause(); });
}
int Tweens::PauseAll() {
    return ForAll([](Tween t) { t.Pause(); });
}
int Tweens::Play(const TweenId& id) {
    return ForMatching(id, [](Tween t) { t.Play(); });
}
int Tweens::PlayAll() {
    return ForAll([](Tween t) { t.Play(); });
}
int Tweens::Restart(const TweenId& id, bool includeDelay) {
    return ForMatching(id, [includeDelay](Tween t) { t.Restart(includeDelay); });
}

// With alsoCheckIfPlaying a match that is not playing does not count, and the search goes on to
// the next one.
bool Tweens::IsTweening(const TweenId& id, bool alsoCheckIfPlaying) {
    if (id.IsNone()) return false;
    for (auto& core : Manager().ActiveRoots())
        if (core->active && Matches(*core, id) && (!alsoCheckIfPlaying || Tween(core).IsPlaying())) return true;
    return false;
}

int Tweens::TotalActive() { return static_cast<int>(Manager().ActiveRoots().size()); }

int Tweens::TotalPlaying() {
    int n = 0;
    for (auto& core : Manager().ActiveRoots())
        if (Tween(core).IsPlaying()) ++n;
    return n;
}

std::vector<Tween> Tweens::TweensOf(const TweenId& id) {
    std::vector<Tween> out;
    ForMatching(id, [&](Tween t) { out.push_back(std::move(t)); });
    return out;
}

// Steps the tweens by hand, in addition to the steps from the runtime's hook. Each root takes one
// of the two times by its ignoreTimeScale, multiplied by the configured timeScale. A call from
// inside a tween callback returns without stepping.
void Tweens::Update(float scaledSeconds, float unscaledSeconds) {
    Manager().Update(scaledSeconds, unscaledSeconds);
}

// ---- makers

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    auto fn = std::make_shared<std::function<void(float)>>(std::move(onUpdate));
    auto core = NewTweener<float>(
        [value] { return *value; },
        [value, fn](float v) {
            *value = v;
            // The value is stored before onUpdate runs. The result of this inner guard is ignored,
            // so a failure caught here does not reach Write and the tween goes on, whereas a
            // failing setter ends its tween.
            if (*fn) detail::CallGuarded("tween Float update", [&] { (*fn)(v); });
        },
        to, duration);
    core->SetStart(from);
    return Tween(core);
}

// A delayed call is a sequence holding just an interval, so it can be paused, killed or given an
// id like other tweens. ignoreTimeScale picks the unscaled time; the configured timeScale applies
// either way.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->AppendInterval(delay);
    core->internalStep = detail::MakeCallback(std::move(callback));
    core->ignoreTimeScale = ignoreTimeScale;
    Manager().Add(core);
    return Tween(core);
}

Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                   float duration) {
    return Tween(NewTweener<float>(std::move(getAlpha), std::move(setAlpha), endAlpha, duration));
}

Tween Tweens::FadeColor(std::function<Color()> getColor, std::function<void(Color)> setColor, float endAlpha,
                        float duration) {
    auto acc = std::make_shared<std::pair<std::function<Color()>, std::function<void(Color)>>>(std::move(getColor),
                                                                                             std::move(setColor));
    return Tween(NewTweener<float>([acc] { return acc->first().a; },
                                   [acc](float a) {
                                       // The colour is read again at each write and just its alpha
                                       // replaced, so changes that other code makes to red, green
                                       // or blue during the fade are kept.
                                       Color c = acc->first();
                                       c.a = a;
                                       acc->second(c);
                                   },
                                   endAlpha, duration));
}

Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Registered while still empty. It is a root until it gets a parent, and the manager then
    // drops it from its list.
    Manager().Add(core);
    return Sequence(core);
}

// ---- transforms

Tween Tweens::Move(Transform& t, Vector3 to, float duration, bool snapping) {
    // The accessors keep a bare pointer and own nothing, so the transform has to be alive whenever
    // they run. The whole position is written at each step, which overrides other movers of the
    // same transform.
    Transform* p = &t;
    return BoundTweener<Vector3>(t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to,
                                 duration, snapping);
}

namespace {
// One axis (0 x, 1 y, 2 z) of the world or local position.
Tween MoveAxis(Transform& t, int axis, bool local, float to, float duration, bool snapping) {
    Transform* p = &t;
    auto get = [p, axis, local] {
        Vector3 v = local ? p->localPosition() : p->position();
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    };
    // Reads the vector afresh and changes one component, so MoveX and MoveY can run on one
    // transform together: each keeps what the other wrote.
    auto set = [p, axis, local](float f) {
        Vector3 v = local ? p->localPosition() : p->position();
        (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = f;
        if (local)
            p->SetLocalPosition(v);
        else
            p->SetPosition(v);
    };
    return BoundTweener<float>(t, get, set, to, duration, snapping);
}

Tween ScaleAxis(Transform& t, int axis, float to, float duration) {
    Transform* p = &t;
    auto get = [p, axis] {
        Vector3 v = p->localScale();
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    };
    auto set = [p, axis](float f) {
        Vector3 v = p->localScale();
        (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = f;
        p->SetLocalScale(v);
    };
    return BoundTweener<float>(t, get, set, to, duration);
}
}  // namespace

// These three work on world axes: under a rotated parent, a step along world x can change several
// local components.
Tween Tweens::MoveX(Transform& t, float to, float d, bool s) { return MoveAxis(t, 0, false, to, d, s); }
Tween Tweens::MoveY(Transform& t, float to, float d, bool s) { return MoveAxis(t, 1, false, to, d, s); }
Tween Tweens::MoveZ(Transform& t, float to, float d, bool s) { return MoveAxis(t, 2, false, to, d, s); }

Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration, bool snapping) {
    Transform* p = &t;
    return BoundTweener<Vector3>(t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); },
                                 to, duration, snapping);
}

Tween Tweens::LocalMoveX(Transform& t, float to, float d, bool s) { return MoveAxis(t, 0, true, to, d, s); }
Tween Tweens::LocalMoveY(Transform& t, float to, float d, bool s) { return MoveAxis(t, 1, true, to, d, s); }
Tween Tweens::LocalMoveZ(Transform& t, float to, float d, bool s) { return MoveAxis(t, 2, true, to, d, s); }

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return BoundTweener<Vector3>(t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to,
                                 duration);
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) {
    // A uniform 2 becomes the target (2, 2, 2), whatever the current proportions are.
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

Tween Tweens::ScaleX(Transform& t, float to, float d) { return ScaleAxis(t, 0, to, d); }
Tween Tweens::ScaleY(Transform& t, float to, float d) { return ScaleAxis(t, 1, to, d); }
Tween Tweens::ScaleZ(Transform& t, float to, float d) { return ScaleAxis(t, 2, to, d); }

Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return RotateWith(t, euler, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return RotateWith(t, euler, duration, mode, true);
}

Tween Tweens::RotateQuaternion(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return BoundTweener<Quaternion>(t, [p] { return p->rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, to,
                                    duration);
}

Tween Tweens::LocalRotateQuaternion(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return BoundTweener<Quaternion>(
        t, [p] { return p->localRotation(); }, [p](Quaternion q) { p->SetLocalRotation(q); }, to, duration);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return PathWith(t, std::move(waypoints), duration, type, resolution, false);
}

Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                        int resolution) {
    return PathWith(t, std::move(waypoints), duration, type, resolution, true);
}

// The start position is read when the shake begins, and the written value is that position plus an
// offset, so other movement during the shake is overwritten. strength scales the offset per axis;
// a zero component keeps that axis still.
Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    Transform* p = &t;
    return Shake(t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, duration, strength, vibrato,
                 randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakeLocalPosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    Transform* p = &t;
    return Shake(t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, duration,
                 strength, vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    // Snapping is passed as false below: rounding would turn a scale of 1.2 into 1 and hide small
    // offsets.
    Transform* p = &t;
    return Shake(t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, duration, strength,
                 vibrato, randomness, false, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    Transform* p = &t;
    // The offsets are Euler angles on top of the rotation kept here by the getter. A zero offset
    // gives that rotation back, so the shake ends where it began.
    auto base = std::make_shared<Quaternion>();
    return Shake(
        t,
        [p, base] {
            *base = p->localRotation();
            return Vector3::Zero();
        },
        [p, base](Vector3 e) { p->SetLocalRotation(*base * Quaternion::Euler(e)); }, duration, strength, vibrato,
        randomness, false, fadeOut);
}

}  // namespace engine
