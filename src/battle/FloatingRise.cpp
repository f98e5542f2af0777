/*
 * Plays a floating text's rise: Start puts the object back at its captured local position, shows
 * it, and builds the sequence that moves, holds and hides it. Measuring from the captured y rather
 * than the current one keeps replays from drifting: y 2 with height 1.5 ends at 3.5 on every run.
 */
#include "battle/FloatingRise.h"

#include "engine/Tweens.h"

void FloatingRise::Capture(engine::GameObject& object) {
    m_OriginalPosition = object.transform().localPosition();
    m_Captured = true;
}

void FloatingRise::ResetPosition(engine::GameObject& object) {
    if (!m_Captured) Capture(object);
    object.transform().SetLocalPosition(m_OriginalPosition);
}

engine::Sequence FloatingRise::Start(engine::GameObject& object, float height, float riseSeconds, float holdSeconds,
                                     std::function<void()> done) {
    ResetPosition(object);
    object.SetActive(true);
    engine::Transform& t = object.transform();
    engine::Sequence rise = engine::Tweens::CreateSequence();
    rise.Append(engine::Tweens::LocalMoveY(t, m_OriginalPosition.y + height, riseSeconds));
    if (holdSeconds > 0.0f) rise.AppendInterval(holdSeconds);
    engine::Handle<engine::GameObject> shown(&object);
    rise.AppendCallback([shown, done = std::move(done)] {
        if (engine::GameObject* g = shown.Get()) g->SetActive(false);
        if (done) done();
    });
    rise.SetTarget(&object);
    return rise;
}
