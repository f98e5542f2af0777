#pragma once
// Internal to the tween layer: the state every tween shares and its time logic (delay, loops,
// completion, callbacks). Game code uses the handles (Tween.h, Sequence.h) and Tweens.h.
//
// Time model: `elapsed` runs from 0 to duration x loops (delay not included). A root tween is
// stepped by the manager; a nested tween is placed by its sequence. Every call into game code
// (callbacks, getters, setters) goes through the engine's exception boundary.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/TweenConfig.h"
#include "engine/TweenId.h"

namespace engine::detail {

using Callback = std::shared_ptr<const std::function<void()>>;

inline Callback MakeCallback(std::function<void()> fn) {
    return fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum class TweenKind { Tweener, Sequence };

class TweenCore {
public:
    explicit TweenCore(TweenKind kind);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const TweenKind kind;

    // Settings.
    TweenId id;
    Handle<Object> target;  // set with SetTarget (transform tweens start with their object)
    bool hasTarget = false;
    uint64_t targetId = 0;
    Handle<Object> bound;  // the object whose parts the accessors touch; SetTarget does not change it
    bool hasBound = false;
    uint64_t boundId = 0;
    Ease ease = Ease::Unset;
    float overshoot;
    float period;
    std::shared_ptr<const EaseFunction> customEase;
    int loops = 1;  // -1: endless
    LoopType loopType;
    float delay = 0;
    double duration = 0;  // one loop; for speed-based tweens the speed until the start
    bool ignoreTimeScale = false;
    bool autoKill;
    bool speedBased = false;
    bool relative = false;
    float timeScale = 1.0f;
    Callback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
    Callback internalStep;  // runs before onStepComplete (delayed calls)

    // State.
    bool active = true;    // false once killed
    bool playing = true;
    bool started = false;  // start values taken, OnStart fired
    bool complete = false;
    TweenCore* parent = nullptr;  // the sequence it is nested in
    double delayElapsed = 0;
    double elapsed = 0;
    int64_t completedLoops = 0;
    double parentLocal = -1;  // last local position its sequence placed it at

    double TotalDuration() const;
    // Delay plus every loop: the room the tween takes in a sequence.
    double Span() const { return delay + TotalDuration(); }
    bool IsNested() const { return parent != nullptr; }
    bool IsEndless() const { return loops < 0; }
    TweenCore& Root();

    // One frame of a root tween: `dt` seconds before this tween's own time scale.
    void Update(double dt);
    // Moves to `to` (all loops, no delay). Sequence callbacks on the way run only when
    // `sequenceCallbacks`. Returns false when the tween is no longer active.
    bool GotoFull(double to, bool sequenceCallbacks);
    // Placed by the parent sequence at `local` seconds from the tween's slot (delay included).
    void SeekFromParent(double local, bool sequenceCallbacks);
    // Back to the start (start values applied), keeping the tween; for Restart and Rewind.
    void RewindToStart(bool includeDelay);
    // Takes the start values and fires OnStart once. False when the tween ended on the way.
    bool EnsureStarted();

    // Ends the tween (and what is nested in it). With `fireOnKill`, OnKill runs (also nested).
    void Kill(bool fireOnKill);
    // The target is gone or an accessor failed: the outermost tween ends without callbacks.
    void EndSilently();
    // False (and the tween ended) when the tween, or the sequence holding it, lost its target.
    bool CheckTarget();
    // Binds the tween to `object` for good (transform tweens), and makes it the target.
    void BindTo(Object* object);
    // Bound to, or targeting, the object with this instance id.
    bool RefersTo(uint64_t objectId) const {
        return (hasTarget && targetId == objectId) || (hasBound && boundId == objectId);
    }

    float Eased(float t) const;

    // Runs a callback of this tween through the exception boundary.
    void Fire(const Callback& cb, const char* where);

    // Tweeners: turns the tween around (start at the given end, end at the current value).
    virtual void MakeFrom(bool isRelative) {}
    // Speed-based tweens: the distance the duration is measured by.
    virtual double Distance() const { return 0; }

protected:
    virtual bool Startup() = 0;
    // Applies the position `toPos` of loop `toLoop`; `fromLoop`/`fromPos` is where it was.
    virtual void MoveTo(int64_t fromLoop, double fromPos, int64_t toLoop, double toPos, bool sequenceCallbacks) = 0;
    // Drops accessors and callbacks once killed, so that captured state is freed.
    virtual void Release();
    virtual void KillNested(bool fireOnKill) {}

    int64_t LoopAt(double full) const;
};

// A message of the tween layer, written when the configured tween log level lets it through.
void TweenLog(LogLevel level, std::string_view message);

// Runs game code through the engine's exception boundary; false when it threw.
template <class F>
bool CallGuarded(const char* where, F&& fn) {
    bool ok = false;
    Runtime::Guard(where, [&] {
        fn();
        ok = true;
    });
    return ok;
}
}  // namespace engine::detail
