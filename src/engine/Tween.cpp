/*
 * Implements the tween handles as thin guards over a shared TweenCore. Control methods fetch the
 * core through Root, which refuses nested tweens, and then call the core's GotoFull, RewindToStart
 * or Kill, or flip its playing flag. Settings that must precede the start go through Unstarted;
 * the others test active and write to the core directly. Callbacks can run inside a control call
 * and may drop the last handle, so methods that can trigger them hold a local shared_ptr until
 * they finish.
 */
#include "engine/Tween.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/Transform.h"
#include "engine/TweenCore.h"

namespace engine {
namespace {
const TweenId kNoId;

// `slot` selects the callback member to replace; an empty `fn` clears it, since MakeCallback then
// gives null. Nothing is stored on a killed core: its Release has already run, so the captured
// state would stay until the core itself is freed.
void SetCallback(detail::TweenCore* c, detail::Callback detail::TweenCore::*slot, std::function<void()> fn) {
    if (c && c->active) c->*slot = detail::MakeCallback(std::move(fn));
}
}  // namespace

Tween::Tween(const Sequence& sequence) : TweenBase(sequence.core()) {}

// Returns null silently for an empty or killed tween and with a warning for a started one. A
// nested tween passes, so setters that nesting rules out check `parent` themselves.
template <class Self>
detail::TweenCore* TweenBase<Self>::Unstarted(const char* what) const {
    detail::TweenCore* c = m_Core.get();
    if (!c || !c->active) return nullptr;
    if (c->started) {
        detail::TweenLog(LogLevel::Warning, std::string(what) + " is ignored once the tween has started");
        return nullptr;
    }
    return c;
}

template <class Self>
detail::TweenCore* TweenBase<Self>::Root(const char* what) const {
    detail::TweenCore* c = m_Core.get();
    if (!c || !c->active) return nullptr;
    if (c->parent) {
        detail::TweenLog(LogLevel::Warning, std::string(what) + " of a nested tween is ignored; use its sequence");
        return nullptr;
    }
    return c;
}

// ---- queries

template <class Self>
bool TweenBase<Self>::IsActive() const {
    return m_Core && m_Core->active;
}
template <class Self>
bool TweenBase<Self>::IsPlaying() const {
    // Pausing acts on the outermost tween, so a nested one reads its root's flag but its own
    // completion.
    return IsActive() && m_Core->Root().playing && !m_Core->complete;
}
template <class Self>
bool TweenBase<Self>::IsComplete() const {
    return m_Core && m_Core->complete;
}
template <class Self>
bool TweenBase<Self>::IsNested() const {
    return m_Core && m_Core->parent;
}
template <class Self>
bool TweenBase<Self>::IsEndless() const {
    return m_Core && m_Core->IsEndless();
}
template <class Self>
float TweenBase<Self>::Duration(bool includeLoops) const {
    if (!m_Core) return 0.0f;
    return static_cast<float>(includeLoops ? m_Core->TotalDuration() : m_Core->duration);
}
template <class Self>
float TweenBase<Self>::Elapsed(bool includeLoops) const {
    if (!m_Core) return 0.0f;
    const auto& c = *m_Core;
    if (includeLoops || !(c.duration > 0.0) || !std::isfinite(c.duration))
        return static_cast<float>(c.elapsed);
    // With 2 s loops and elapsed 5, two loops are done and the position is 1. When three loops
    // have completed, the subtraction gives 6 - 6 = 0, so the full duration is reported instead.
    double pos = c.elapsed - static_cast<double>(c.completedLoops) * c.duration;
    if (c.complete) pos = c.duration;
    // A backward jump runs OnUpdate before completedLoops is lowered, so the difference can be
    // negative for that moment.
    return static_cast<float>(pos < 0.0 ? 0.0 : pos);
}
template <class Self>
float TweenBase<Self>::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // Endless loops have infinite length and read as 0; ask for one loop to get a useful fraction.
    if (!m_Core || !std::isfinite(d)) return 0.0f;
    if (d <= 0.0f) return m_Core->complete ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / d;
}
template <class Self>
float TweenBase<Self>::Delay() const {
    return m_Core ? m_Core->delay : 0.0f;
}
template <class Self>
int TweenBase<Self>::Loops() const {
    return m_Core ? m_Core->loops : 0;
}
template <class Self>
int TweenBase<Self>::CompletedLoops() const {
    if (!m_Core) return 0;
    int64_t n = m_Core->completedLoops;
    return n > 2147483647 ? 2147483647 : static_cast<int>(n);
}
template <class Self>
const TweenId& TweenBase<Self>::Id() const {
    return m_Core ? m_Core->id : kNoId;
}
template <class Self>
Object* TweenBase<Self>::Target() const {
    return m_Core ? m_Core->target.Get() : nullptr;
}

// ---- control

template <class Self>
void TweenBase<Self>::Kill(bool complete) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    detail::TweenCore* c = Root("Kill");
    if (!c) return;
    // Completing first runs OnComplete. With auto-kill on, GotoFull has then already killed the
    // tween and the Kill below returns at once, so OnKill runs once.
    if (complete && !c->IsEndless()) {
        c->delayElapsed = c->delay;
        c->GotoFull(c->TotalDuration(), false);
    }
    c->Kill(true);
}

template <class Self>
void TweenBase<Self>::Complete(bool withCallbacks) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    detail::TweenCore* c = Root("Complete");
    if (!c) return;
    if (c->IsEndless()) {
        detail::TweenLog(LogLevel::Warning, "Complete is ignored for a tween with endless loops");
        return;
    }
    // Marks the delay as served. GotoFull starts an unstarted tween by itself, so OnStart still
    // comes before OnComplete.
    c->delayElapsed = c->delay;
    c->GotoFull(c->TotalDuration(), withCallbacks);
}

template <class Self>
Self& TweenBase<Self>::Play() {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Root("Play"); c && !c->playing) {
        c->playing = true;
        // Before the start, OnPlay is left to EnsureStarted; firing it here too would run it
        // twice.
        if (c->started) c->Fire(c->onPlay, "tween OnPlay");
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::Pause() {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Root("Pause"); c && c->playing) {
        c->playing = false;
        c->Fire(c->onPause, "tween OnPause");
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::TogglePause() {
    if (m_Core && m_Core->playing) return Pause();
    return Play();
}

template <class Self>
Self& TweenBase<Self>::Restart(bool includeDelay) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Root("Restart")) {
        c->RewindToStart(includeDelay);
        // Moving to the start can end the tween, for instance when its target is gone; a killed
        // core must keep playing false.
        if (c->active) c->playing = true;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::Rewind(bool includeDelay) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Root("Rewind")) {
        c->RewindToStart(includeDelay);
        c->playing = false;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::Goto(float seconds, bool andPlay) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Root("Goto")) {
        // Without this, a tween jumped to 0.5 s and played would stand still until the rest of its
        // delay had passed.
        c->delayElapsed = c->delay;
        // NaN, infinite and negative times go to the start; times past the end are clamped by
        // GotoFull.
        double to = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
        if (c->GotoFull(to, false)) c->playing = andPlay;
    }
    return self();
}

// ---- settings

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease) {
    if (m_Core && m_Core->active) {
        m_Core->ease = ease;
        // Eased prefers customEase, so a leftover one would hide the new choice.
        m_Core->customEase.reset();
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    if (m_Core && m_Core->active) m_Core->overshoot = overshootOrAmplitude;
    return SetEase(ease);
}
template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (m_Core && m_Core->active) {
        m_Core->overshoot = amplitude;
        m_Core->period = period;
    }
    return SetEase(ease);
}
// An empty function brings back the enum ease set earlier.
template <class Self>
Self& TweenBase<Self>::SetEase(EaseFunction ease) {
    if (m_Core && m_Core->active) {
        if (ease)
            m_Core->customEase = std::make_shared<const EaseFunction>(std::move(ease));
        else
            m_Core->customEase.reset();
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetEase(const EaseCurve& curve) {
    return SetEase(curve.AsEase());
}

template <class Self>
Self& TweenBase<Self>::SetLoops(int loops) {
    return SetLoops(loops, m_Core ? m_Core->loopType : LoopType::Restart);
}
template <class Self>
Self& TweenBase<Self>::SetLoops(int loops, LoopType type) {
    if (detail::TweenCore* c = Unstarted("SetLoops")) {
        // Loops are part of Span, the room a nested tween takes in its sequence, so they are fixed
        // once it is nested.
        if (c->parent) {
            detail::TweenLog(LogLevel::Warning, "SetLoops of a nested tween is ignored");
        } else {
            // Normalises the count: -5 becomes -1 (endless), 0 becomes 1.
            c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c->loopType = type;
        }
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetDelay(float seconds) {
    // Negative, NaN and infinite delays become 0; an infinite one would never let the tween start.
    if (detail::TweenCore* c = Unstarted("SetDelay")) {
        if (c->parent)
            detail::TweenLog(LogLevel::Warning, "SetDelay of a nested tween is ignored");
        else
            c->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetUpdate(bool ignoreTimeScale) {
    if (m_Core && m_Core->active) m_Core->ignoreTimeScale = ignoreTimeScale;
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetAutoKill(bool autoKill) {
    if (m_Core && m_Core->active) m_Core->autoKill = autoKill;
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetSpeedBased(bool speedBased) {
    if (detail::TweenCore* c = Unstarted("SetSpeedBased")) {
        // Until the start `duration` holds a speed, so a nested speed-based tween could not tell
        // its sequence how long it lasts.
        if (c->parent)
            detail::TweenLog(LogLevel::Error, "a tween in a sequence cannot be speed-based");
        else
            c->speedBased = speedBased;
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetRelative(bool relative) {
    if (detail::TweenCore* c = Unstarted("SetRelative")) c->relative = relative;
    return self();
}
template <class Self>
Self& TweenBase<Self>::From(bool isRelative) {
    std::shared_ptr<detail::TweenCore> keep = m_Core;
    if (detail::TweenCore* c = Unstarted("From")) {
        if (c->kind == detail::TweenKind::Sequence)
            detail::TweenLog(LogLevel::Error, "From applies to value tweens, not to sequences");
        else
            c->MakeFrom(isRelative);
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetTarget(const Object* target) {
    if (m_Core && m_Core->active) {
        m_Core->target = Handle<Object>(const_cast<Object*>(target));
        // hasTarget separates a tween that never had a target from one whose target was destroyed;
        // CheckTarget ends only the latter. The id is stored apart from the handle so that
        // RefersTo can compare without the object.
        m_Core->hasTarget = target != nullptr;
        m_Core->targetId = target ? target->GetInstanceID() : 0;
    }
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetTarget(const Transform& target) {
    return SetTarget(&target.gameObject());
}
template <class Self>
Self& TweenBase<Self>::SetId(TweenId id) {
    if (m_Core && m_Core->active) m_Core->id = std::move(id);
    return self();
}
template <class Self>
Self& TweenBase<Self>::SetTimeScale(float scale) {
    // A scale of 0, also used for negative and non-finite values, freezes the tween without
    // marking it paused.
    if (m_Core && m_Core->active) m_Core->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnStart(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onStart, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnPlay(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onPlay, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnPause(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onPause, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnUpdate(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onUpdate, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnStepComplete(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onStepComplete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnComplete(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onComplete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnKill(std::function<void()> fn) {
    SetCallback(m_Core.get(), &detail::TweenCore::onKill, std::move(fn));
    return self();
}

// The member bodies are visible only in this source, so each handle type must be instantiated here
// or its users fail to link.
template class TweenBase<Tween>;
template class TweenBase<Sequence>;

}  // namespace engine
