/*
 * Starts the rise through m_Rise with no hold time and keeps it in moveTween, so a second show
 * stops the first. The end callback goes through a handle and does nothing once the object is
 * gone.
 */
#include "battle/EffectCoinUI.h"

#include "battle/HeldTween.h"
#include "engine/GameObject.h"

engine::Text* EffectCoinUI::text() {
    if (!tmpText) tmpText = gameObject().GetComponentInChildren<engine::Text>(true);
    return tmpText.Get();
}

void EffectCoinUI::ShowEffect() {
    KillHeld(moveTween);
    engine::Handle<EffectCoinUI> self(this);
    engine::Sequence rise = m_Rise.Start(gameObject(), kRiseHeight, kRiseSeconds, 0.0f, [self] {
        if (EffectCoinUI* effect = self.Get())
            if (auto done = effect->onComplete) done();
    });
    ClearWhenEnded(rise, this, &EffectCoinUI::moveTween);
    moveTween = rise;
}

void EffectCoinUI::ResetPosition() { m_Rise.ResetPosition(gameObject()); }

void EffectCoinUI::CapturePosition() { m_Rise.Capture(gameObject()); }
