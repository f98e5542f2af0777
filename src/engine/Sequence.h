#pragma once
// A sequence: tweens and callbacks laid out on one time line, played as one tween (loops, ease,
// delay, time scale of its own; the ease defaults to Linear). Made by Tweens::CreateSequence().
// The layout is fixed once the sequence starts (its first step); changes after that are refused
// with an error. A nested tween starts (takes its start value) when the sequence reaches it.
// Nested tweens may loop, even endlessly (the sequence then never ends).
//
//   Append(t)            at the end of everything added so far
//   Join(t)              at the same time as the last thing added
//   Insert(at, t)        at `at` seconds
//   Prepend(t)           at 0, everything else moved later by its length
//   AppendCallback(fn)   at the end; InsertCallback(at, fn); PrependCallback(fn) at 0
//   AppendInterval(s)    an empty stretch at the end; PrependInterval(s) one at the start
//
// Callbacks at the same time run in the order they were added, with nested tweens in between
// as added. Complete() and Goto() skip the sequence's callbacks (Complete(true) runs them).
#include <functional>

#include "engine/Tween.h"

namespace engine {

class Sequence : public TweenBase<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenBase(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
};

extern template class TweenBase<Sequence>;

}  // namespace engine
