/*
 * Drives the life of a tween in time. Root tweens advance through Update, nested ones through
 * SeekFromParent, and both end in GotoFull, which starts the tween if needed, clamps the time,
 * splits it into loop and position, lets the subclass apply it in MoveTo and then fires callbacks.
 * A callback may kill the tween, so `active` is tested again afterwards and false is passed up. A
 * lost target ends the whole tree through the root, not just the nested tween.
 */
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/TweenManager.h"

namespace engine::detail {

void TweenLog(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < static_cast<int>(TweenManager::Instance().config.logLevel)) return;
    Log::Write(level, std::string("Tween: ") + std::string(message));
}

TweenCore::TweenCore(TweenKind k) : kind(k) {
    const TweenConfig& c = TweenManager::Instance().config;
    ease = k == TweenKind::Sequence ? Ease::Linear : c.defaultEase;
    overshoot = c.defaultOvershoot;
    period = c.defaultPeriod;
    loopType = c.defaultLoopType;
    autoKill = c.defaultAutoKill;
}

TweenCore::~TweenCore() = default;

double TweenCore::TotalDuration() const {
    if (loops < 0) return duration > 0.0 ? kInfinity : duration;
    return duration * static_cast<double>(std::max(1, loops));
}

TweenCore& TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

// Gives a zero-based loop index. The very end belongs to the last loop: for 3 loops of 2 s, 4
// gives loop 2 and 6 also gives 2, so the final position is that loop's end and not the start of a
// fourth.
int64_t TweenCore::LoopAt(double full) const {
    if (!(duration > 0.0) || !std::isfinite(duration)) return 0;
    if (loops >= 0) {
        int64_t count = std::max(1, loops);
        if (full >= TotalDuration()) return count - 1;
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor(full / duration)), 0, count - 1);
    }
    double l = std::floor(full / duration);
    // Casting a double beyond the int64 range is undefined, hence the cap.
    return l < 9.0e18 ? static_cast<int64_t>(l) : std::numeric_limits<int64_t>::max();
}

float TweenCore::Eased(float t) const {
    if (customEase) {
        // The copy keeps the function alive if it replaces its own ease. A throw or a non-finite
        // result falls back to linear.
        auto fn = customEase;
        float v = t;
        bool ok = CallGuarded("tween ease", [&] { v = (*fn)(t); });
        return ok && std::isfinite(v) ? v : t;
    }
    Ease e = ease == Ease::Unset ? TweenManager::Instance().config.defaultEase : ease;
    return Easing::Evaluate(e, t, overshoot, period);
}

void TweenCore::Fire(const Callback& cb, const char* where) {
    if (!cb) return;
    Callback keep = cb;  // the callback may replace itself or kill the tween
    CallGuarded(where, [&] { (*keep)(); });
}

bool TweenCore::CheckTarget() {
    for (TweenCore* t = this; t; t = t->parent) {
        if ((t->hasTarget && !t->target.Get()) || (t->hasBound && !t->bound.Get())) {
            if (!TweenManager::Instance().config.safeMode)
                TweenLog(LogLevel::Error, "the target of a tween was destroyed; the tween is killed");
            EndSilently();
            return false;
        }
    }
    return active;
}

void TweenCore::EndSilently() { Root().Kill(false); }

void TweenCore::BindTo(Object* object) {
    if (!object) return;
    bound = Handle<Object>(object);
    hasBound = true;
    boundId = object->GetInstanceID();
    target = bound;
    hasTarget = true;
    targetId = boundId;
}

void TweenCore::Kill(bool fireOnKill) {
    if (!active) return;
    // Cleared before OnKill so that a Kill from inside it returns at once; Release comes last
    // because it drops the callbacks.
    active = false;
    playing = false;
    if (fireOnKill) Fire(onKill, "tween OnKill");
    KillNested(fireOnKill);
    Release();
}

// A callback that captures a handle to its own tween forms a reference cycle, which these resets
// break.
void TweenCore::Release() {
    onStart.reset();
    onPlay.reset();
    onPause.reset();
    onUpdate.reset();
    onStepComplete.reset();
    onComplete.reset();
    onKill.reset();
    internalStep.reset();
    customEase.reset();
}

bool TweenCore::EnsureStarted() {
    if (started) return active;
    if (!CheckTarget()) return false;
    if (!Startup()) return false;
    if (!active) return false;
    // Set before the callbacks, so an OnStart that moves the tween does not start it again.
    started = true;
    if (speedBased) {
        double speed = duration;
        // Distance 10 at speed 4 gives 2.5 s; an invalid speed gives 0.
        duration = speed > 0.0 && std::isfinite(speed) ? Distance() / speed : 0.0;
    }
    if (loops < 0 && !(duration > 0.0)) {
        TweenLog(LogLevel::Warning, "an endless tween without duration runs one loop");
        loops = 1;
    }
    Fire(onStart, "tween OnStart");
    if (!active) return false;
    if (!parent) {
        Fire(onPlay, "tween OnPlay");
        if (!active) return false;
    }
    return true;
}

void TweenCore::Update(double dt) {
    if (!active || !playing || parent) return;
    if (!CheckTarget()) return;
    double step = dt * static_cast<double>(timeScale);
    if (!(step > 0.0)) step = 0.0;  // negative and NaN steps stand still
    if (delayElapsed < delay) {
        delayElapsed += step;
        if (delayElapsed < delay) return;
        // Time beyond the delay is kept: delay 0.5, 0.4 waited and a step of 0.3 leave 0.2 for the
        // tween.
        step = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        if (!EnsureStarted()) return;
    }
    if (complete || step <= 0.0) return;
    GotoFull(elapsed + step, true);
}

bool TweenCore::GotoFull(double to, bool sequenceCallbacks) {
    if (!active) return false;
    if (!started && !EnsureStarted()) return false;
    if (!CheckTarget()) return false;
    double total = TotalDuration();
    if (!(to > 0.0)) to = 0.0;
    if (to > total) to = total;
    double from = elapsed;
    int64_t fromLoop = LoopAt(from);
    int64_t toLoop = LoopAt(to);
    auto posIn = [&](double full, int64_t loop) {
        if (!(duration > 0.0) || !std::isfinite(duration)) return full;
        return std::clamp(full - static_cast<double>(loop) * duration, 0.0, duration);
    };
    double fromPos = posIn(from, fromLoop);
    double toPos = posIn(to, toLoop);
    elapsed = to;
    bool done = std::isfinite(total) && to >= total;

    MoveTo(fromLoop, fromPos, toLoop, toPos, sequenceCallbacks);
    if (!active) return false;
    Fire(onUpdate, "tween OnUpdate");
    if (!active) return false;

    // toLoop is an index, so it equals the finished loops except at the end, where the last loop
    // counts too: in 3 loops of 2 s, going from 1 to 5 reports two and reaching 6 reports the
    // third.
    int64_t loopsDone = done ? std::max<int64_t>(1, loops) : toLoop;
    if (loopsDone > completedLoops) {
        // Caps the callbacks of one jump; the count itself still takes the full value.
        int64_t n = std::min<int64_t>(loopsDone - completedLoops, 10000);
        completedLoops = loopsDone;
        for (int64_t i = 0; i < n; ++i) {
            Fire(internalStep, "delayed call");
            if (!active) return false;
            Fire(onStepComplete, "tween OnStepComplete");
            if (!active) return false;
        }
    } else {
        // Moving back lowers the count, so those loops report again when replayed.
        completedLoops = loopsDone;
    }

    if (!done) {
        complete = false;
        return true;
    }
    if (!complete) {
        complete = true;
        Fire(onComplete, "tween OnComplete");
        if (!active) return false;
        // Nested tweens stay alive because their sequence may move them back.
        if (!parent && autoKill) {
            Kill(true);
            return false;
        }
    }
    return true;
}

void TweenCore::SeekFromParent(double local, bool sequenceCallbacks) {
    if (!active) return;
    if (started && local == parentLocal) return;
    parentLocal = local;
    if (local < delay) {
        delayElapsed = local;
        // The sequence moved back into the delay: a started tween returns to its start, while an
        // unstarted one stays unstarted.
        if (started) GotoFull(0.0, sequenceCallbacks);
        return;
    }
    delayElapsed = delay;
    GotoFull(local - delay, sequenceCallbacks);
}

void TweenCore::RewindToStart(bool includeDelay) {
    if (!active) return;
    // An unstarted tween only has its delay reset; GotoFull would start it.
    if (started) {
        if (!GotoFull(0.0, false)) return;
    }
    completedLoops = 0;
    complete = false;
    delayElapsed = includeDelay ? 0.0 : delay;
}

}  // namespace engine::detail
