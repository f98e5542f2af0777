#include "battle/CardBase.h"

#include "battle/SetShown.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "state/Game.h"

engine::Vector3 CardBase::originalPosition() {
    return SingleCreateIfNotExist<engine::Vector3>("originalPosition", [this] {
        // A UI card's transform follows its rectangle lazily: bring it up to date first.
        if (auto* rect = engine::RectTransform::Find(gameObject())) rect->Refresh();
        return transform().position();
    });
}

void CardBase::SetFaceUp(bool isUp) {
    SetShown(faceDown, !isUp);
    SetShown(faceUp, isUp);
}

void CardBase::OpenCard(std::function<void()> complete) {
    if (Quenzo::Pool::Get<Quenzo::Game>()->isAutoPlay) {
        if (complete) complete();
        return;
    }
    onComplete = std::move(complete);
    const engine::Vector3 origin = originalPosition();
    engine::Transform& t = transform();
    gameObject().SetActive(true);
    SetFaceUp(false);
    t.SetPosition(origin - engine::Vector3::Up() * kRiseDistance);
    t.SetLocalScale(engine::Vector3::One());
    tweenCurrent.Kill();

    const float halfFlip = openCardDuration / 2.0f;
    engine::Sequence reveal = engine::Tweens::CreateSequence();
    reveal.Append(engine::Tweens::MoveY(t, origin.y, moveDuration1));
    reveal.AppendInterval(delayOpenCard);
    reveal.Append(engine::Tweens::ScaleX(t, 0.0f, halfFlip));
    reveal.AppendCallback([this] {
        SetFaceUp(true);
        // A copy: the callback may open the card again and replace onFaceUp while it runs.
        if (auto faceUpAction = onFaceUp) faceUpAction();
    });
    reveal.Append(engine::Tweens::ScaleX(t, 1.0f, halfFlip));
    reveal.OnComplete([this] {
        if (auto completeAction = onComplete) completeAction();
    });
    reveal.SetTarget(&gameObject());  // ends silently with the card
    tweenCurrent = reveal;
}
