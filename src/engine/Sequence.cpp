/*
 * Passes each building call on to the SequenceCore behind the handle, which keeps the layout and
 * decides whether a change is allowed. Each method returns *this whether or not the core took the
 * change, so a chain runs on past a refused step.
 */
#include "engine/Sequence.h"

#include "engine/SequenceCore.h"

namespace engine {
namespace {
// The kind tag is what makes the static_cast valid. An empty handle, or one holding another kind
// of tween, gives null, and the building call then does nothing.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    if (!core || core->kind != detail::TweenKind::Sequence) return nullptr;
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = AsSequence(m_Core)) s->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = AsSequence(m_Core)) s->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = AsSequence(m_Core)) s->Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* s = AsSequence(m_Core)) s->Prepend(tween.core());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(m_Core)) s->AppendCallback(detail::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = AsSequence(m_Core)) s->InsertCallback(atSeconds, detail::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(m_Core)) s->PrependCallback(detail::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = AsSequence(m_Core)) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(m_Core)) s->PrependInterval(seconds);
    return *this;
}

}  // namespace engine
