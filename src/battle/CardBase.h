#pragma once
// An animated card: it rises from 1000 units below where it stands, waits, and flips over (its x
// scale to 0, face up, back to 1). Steps, in scaled time: the rise in moveDuration1, a pause of
// delayOpenCard, each half of the flip in openCardDuration / 2; onFaceUp runs as it turns face up
// and the completion when the flip ends. With the defaults the reveal takes 0.9 s.
//
// The position it rises to (originalPosition) is its world position the first time it is asked,
// kept for the card's life: a card revealed again, even in the middle of a reveal, starts again
// from 1000 units below that first position. In auto-play nothing is shown and only the
// completion runs, at once.
#include <functional>

#include "core/BaseBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class CardBase : public BaseBehaviour {
public:
    static constexpr float kRiseDistance = 1000.0f;

    engine::Handle<engine::GameObject> faceDown;
    engine::Handle<engine::GameObject> faceUp;
    float moveDuration1 = 0.3f;
    float delayOpenCard = 0.3f;
    float openCardDuration = 0.3f;
    std::function<void()> onComplete;
    std::function<void()> onFaceUp;
    engine::Tween tweenCurrent;  // the running reveal

    engine::Vector3 originalPosition();

    // Shows the card face down below its position and starts the reveal (a running one is
    // killed); `complete` runs when the flip ends.
    void OpenCard(std::function<void()> complete);
    // Face-down object shown when not up, face-up object when up.
    void SetFaceUp(bool isUp);

    // The whole reveal, in seconds.
    float RevealSeconds() const { return moveDuration1 + delayOpenCard + openCardDuration; }
};
