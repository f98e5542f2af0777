/*
 * Lays out nested tweens and callbacks on one time line and plays them by moving a head along it.
 * Before the start, the insert methods fill m_Items and extend the layout; Startup then sorts the
 * items. During play, MoveTo turns loops and positions into head moves, Move cuts these into
 * passes, and MovePass seeks the children and fires the callbacks. Game code run on the way can
 * kill the sequence, so active is tested before going on.
 */
#include "engine/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {
// NaN, infinite and negative times all become 0, so an insert at -1 lands at the start.
double SafeTime(double t) { return std::isfinite(t) && t > 0.0 ? t : 0.0; }
}  // namespace

SequenceCore::SequenceCore() : TweenCore(TweenKind::Sequence) {}

bool SequenceCore::CanChange(const char* what) {
    if (!active) return false;
    if (started) {
        TweenLog(LogLevel::Error, std::string(what) + ": a sequence cannot change once it has started");
        return false;
    }
    return true;
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !tween->active) {
        TweenLog(LogLevel::Error, "a killed or empty tween cannot be added to a sequence");
        return false;
    }
    if (tween->parent) {
        TweenLog(LogLevel::Error, "a tween can be nested in one sequence only");
        return false;
    }
    if (tween->started) {
        TweenLog(LogLevel::Error, "a tween that has started cannot be added to a sequence");
        return false;
    }
    // Walking up the parents also catches an outer sequence being added to one nested inside it,
    // which would make the nesting a cycle.
    for (TweenCore* s = this; s; s = s->parent) {
        if (s == tween.get()) {
            TweenLog(LogLevel::Error, "a sequence cannot be nested in itself");
            return false;
        }
    }
    return true;
}

// The end only ever grows: with a layout of 3 s, a 1 s tween inserted at 1 s leaves it at 3.
void SequenceCore::SetLayout(double end) {
    m_Layout = std::max(m_Layout, end);
    duration = m_Layout;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("Insert") || !CanNest(tween)) return false;
    at = SafeTime(at);
    if (tween->speedBased) {
        TweenLog(LogLevel::Error, "a speed-based tween in a sequence keeps its duration as seconds");
        tween->speedBased = false;
    }
    tween->parent = this;
    tween->delayElapsed = 0;
    // -1 cannot equal a real local time, as MovePass passes none below 0.
    tween->parentLocal = -1;
    m_Items.push_back({at, tween, nullptr, false});
    m_LastInsert = at;
    SetLayout(at + tween->Span());
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("Prepend") || !CanNest(tween)) return false;
    double span = tween->Span();
    // A span that is not finite would push every item out to infinity, so nothing is shifted then
    // and the tween runs beside what is already at the start.
    if (std::isfinite(span)) Shift(span);
    return Insert(0.0, tween);
}

bool SequenceCore::InsertCallback(double at, Callback callback) {
    if (!CanChange("InsertCallback")) return false;
    at = SafeTime(at);
    m_Items.push_back({at, nullptr, std::move(callback), false});
    m_LastInsert = at;
    SetLayout(at);
    return true;
}

bool SequenceCore::PrependCallback(Callback callback) {
    if (!CanChange("PrependCallback")) return false;
    m_Items.push_back({0.0, nullptr, std::move(callback), false});
    m_LastInsert = 0.0;
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval")) return false;
    m_LastInsert = m_Layout;
    SetLayout(m_Layout + SafeTime(seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("PrependInterval")) return false;
    Shift(SafeTime(seconds));
    m_LastInsert = 0.0;
    return true;
}

void SequenceCore::Shift(double seconds) {
    if (seconds <= 0.0) return;
    for (auto& it : m_Items) it.at += seconds;
    m_LastInsert += seconds;
    m_Layout += seconds;
    duration = m_Layout;
}

// Sorting once is enough, as nothing can be added after the start. The stable sort keeps items of
// equal time in the order they were added, which MovePass follows by index.
bool SequenceCore::Startup() {
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    duration = m_Layout;
    return true;
}

// Odd yoyo loops are mirrored before easing: with a duration of 2, position 0.5 in loop 1 becomes
// 1.5.
double SequenceCore::Internal(int64_t loop, double pos) const {
    double p = loopType == LoopType::Yoyo && (loop % 2) == 1 ? duration - pos : pos;
    if ((ease == Ease::Linear && !customEase) || !(duration > 0.0) || !std::isfinite(duration)) return p;
    return duration * static_cast<double>(Eased(static_cast<float>(p / duration)));
}

double SequenceCore::LoopEnd(int64_t loop) const {
    return loopType == LoopType::Yoyo && (loop % 2) == 1 ? 0.0 : duration;
}

void SequenceCore::MoveTo(int64_t fromLoop, double, int64_t toLoop, double toPos, bool cb) {
    if (toLoop == fromLoop) {
        Move(Internal(toLoop, toPos), cb);
        return;
    }
    if (toLoop > fromLoop) {
        // Finish the loop it was in, then every loop crossed (at most 100 are played out).
        Move(LoopEnd(fromLoop), cb);
        if (!active) return;
        // Going from loop 0 to 250, k starts at 150: loops 150 to 249 are played to their end and
        // 250 to toPos, while 1 to 149 are passed over with their callbacks.
        int64_t k = std::max(fromLoop + 1, toLoop - 100);
        for (; k <= toLoop; ++k) {
            if (loopType != LoopType::Yoyo) {
                RewindNested();
                if (!active) return;
            }
            Move(k == toLoop ? Internal(k, toPos) : LoopEnd(k), cb);
            if (!active) return;
        }
        return;
    }
    // Back to an earlier loop (Goto, Restart): from the start again.
    RewindNested();
    if (!active) return;
    if (loopType == LoopType::Yoyo && (toLoop % 2) == 1) {
        // An odd yoyo loop runs from the end back, so the head first goes there without callbacks,
        // marking them as fired so that the way back can cross them.
        Move(duration, false);
        if (!active) return;
    }
    Move(Internal(toLoop, toPos), cb);
}

void SequenceCore::Move(double target, bool cb) {
    // A long step is cut at every time something happens on the way (a callback, a nested tween
    // starting or ending), so that what a step crosses happens in time order.
    bool forward = target >= m_Head;
    double lo = forward ? m_Head : target, hi = forward ? target : m_Head;
    std::vector<double> stops;
    auto consider = [&](double t) {
        if (t > lo && t < hi) stops.push_back(t);
    };
    for (const auto& it : m_Items) {
        consider(it.at);
        if (it.tween) consider(it.at + it.tween->Span());
    }
    if (!stops.empty()) {
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        if (!forward) std::reverse(stops.begin(), stops.end());
        for (double t : stops) {
            MovePass(t, cb);
            if (!active) return;
        }
    }
    MovePass(target, cb);
}

void SequenceCore::MovePass(double target, bool cb) {
    bool forward = target >= m_Head;
    m_Head = target;
    size_t n = m_Items.size();
    for (size_t k = 0; k < n; ++k) {
        Item& it = m_Items[forward ? k : n - 1 - k];
        if (it.tween) {
            std::shared_ptr<TweenCore> child = it.tween;
            if (!child->started && target < it.at) continue;
            double local = std::min(std::max(target - it.at, 0.0), child->Span());
            child->SeekFromParent(local, cb);
        } else if (forward ? (!it.fired && target >= it.at) : (it.fired && target < it.at)) {
            // Set even when cb is false, so a skipped callback counts as passed. A callback at 1
            // fires on going forward to 1, but on going back only below 1.
            it.fired = forward;
            if (cb) {
                // The copy stays usable if Release resets the item's callback during the call.
                Callback c = it.callback;
                Fire(c, "sequence callback");
            }
        }
        if (!active) return;
    }
}

// Goes from last to first, so that where several tweens drive one value, the start value of the
// earliest is written last and stays.
void SequenceCore::RewindNested() {
    for (size_t k = m_Items.size(); k-- > 0;) {
        Item& it = m_Items[k];
        if (it.tween) {
            std::shared_ptr<TweenCore> child = it.tween;
            if (child->started) child->SeekFromParent(0.0, false);
            child->completedLoops = 0;
            child->complete = false;
        } else {
            it.fired = false;
        }
        if (!active) return;
    }
    m_Head = 0.0;
}

void SequenceCore::KillNested(bool fireOnKill) {
    for (auto& it : m_Items)
        if (it.tween) {
            std::shared_ptr<TweenCore> child = it.tween;
            child->Kill(fireOnKill);
        }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // Only the callbacks are dropped; the items stay, so loops over m_Items further up the stack
    // remain valid.
    for (auto& it : m_Items) it.callback.reset();
}

}  // namespace engine::detail
