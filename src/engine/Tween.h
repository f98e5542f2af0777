#pragma once
// Handles to tweens. A handle is a cheap shared reference: copying it refers to the same tween,
// a default handle refers to none, and every operation on an empty or killed tween is a harmless
// no-op (queries read as inactive). A tween runs whether or not any handle to it is kept.
//
// Settings are chained:  Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete(fn);
// Delay, loops and speed-based apply only before the tween starts and not to a tween nested in a
// sequence; relative and From only before it starts. A nested tween is run by its sequence:
// controlling it (kill, pause, complete ...) is refused; control the sequence instead.
//
// Callbacks, in the order they run within one step: OnStart (once, after the delay), OnPlay,
// OnUpdate, OnStepComplete (each finished loop), OnComplete, then OnKill when the tween ends.
// Kill() never runs OnComplete; Kill(true) first completes the tween (OnComplete runs), unless
// its loops are endless. A tween whose target is gone ends with no callback at all.
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/EaseCurve.h"
#include "engine/TweenConfig.h"
#include "engine/TweenId.h"

namespace engine {

class Object;
class Transform;
class Sequence;

namespace detail {
class TweenCore;
}

template <class Self>
class TweenBase {
public:
    TweenBase() = default;
    explicit TweenBase(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    // True when the handle refers to a tween, even one that has ended (see IsActive).
    explicit operator bool() const { return m_Core != nullptr; }
    bool operator==(const TweenBase& other) const { return m_Core == other.m_Core; }

    // Queries.
    bool IsActive() const;     // not killed
    bool IsPlaying() const;    // active, not paused and not complete
    bool IsComplete() const;
    bool IsNested() const;
    bool IsEndless() const;
    // One loop, or every loop (+infinity for endless loops); delay not included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const TweenId& Id() const;
    Object* Target() const;

    // Control of a root tween.
    void Kill(bool complete = false);
    // To the end (not for endless loops). Callbacks of a sequence on the way run only when
    // `withCallbacks`; the OnComplete of nested tweens and of this tween always run.
    void Complete(bool withCallbacks = false);
    Self& Play();
    Self& Pause();
    Self& TogglePause();
    // Back to the start and playing again (start values applied); OnStart does not run again.
    Self& Restart(bool includeDelay = true);
    // Back to the start and paused.
    Self& Rewind(bool includeDelay = true);
    // To `seconds` (all loops, delay not included), paused unless `andPlay`.
    Self& Goto(float seconds, bool andPlay = false);

    // Settings.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    Self& SetEase(EaseFunction ease);
    Self& SetEase(const EaseCurve& curve);
    // 0 and 1 mean one loop; -1 (or any negative) endless.
    Self& SetLoops(int loops);
    Self& SetLoops(int loops, LoopType type);
    Self& SetDelay(float seconds);
    // Steps with unscaled time (moves while the time scale is 0) when `ignoreTimeScale`.
    Self& SetUpdate(bool ignoreTimeScale);
    // On (the default), a tween is killed when it completes; off, it stays at its end.
    Self& SetAutoKill(bool autoKill = true);
    // The duration given at creation is read as units (or degrees) per second.
    Self& SetSpeedBased(bool speedBased = true);
    // The end value is added to the start value.
    Self& SetRelative(bool relative = true);
    // The tween goes from the given end value to the current one, which it jumps to at once.
    Self& From(bool isRelative = false);
    // The tween ends (silently) when the target is destroyed; it can be killed by its target.
    // A transform tween stays bound to its own object as well, whatever target is set.
    Self& SetTarget(const Object* target);
    Self& SetTarget(const Transform& target);
    Self& SetId(TweenId id);
    // Multiplies this tween's step.
    Self& SetTimeScale(float scale);

    Self& OnStart(std::function<void()> fn);
    Self& OnPlay(std::function<void()> fn);
    Self& OnPause(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnStepComplete(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);

    const std::shared_ptr<detail::TweenCore>& core() const { return m_Core; }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    // The tween when it can still be set up (active, not started, not nested).
    detail::TweenCore* Unstarted(const char* what) const;
    // The tween when it is an active root.
    detail::TweenCore* Root(const char* what) const;

    std::shared_ptr<detail::TweenCore> m_Core;
};

class Tween : public TweenBase<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenBase(std::move(core)) {}
    // A sequence is a tween too.
    Tween(const Sequence& sequence);
};

extern template class TweenBase<Tween>;

}  // namespace engine
