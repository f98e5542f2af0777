/*
 * Writes the gold text and leaves the movement to m_Rise, keeping the returned sequence in
 * moveSequence so that a new show or a reset can stop the one before. The game and the text are
 * looked up on first use and then kept.
 */
#include "battle/EffectCoinSprite.h"

#include <string>

#include "battle/HeldTween.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "state/Game.h"

Quenzo::Game* EffectCoinSprite::game() {
    if (!m_Game) m_Game = Quenzo::Pool::Get<Quenzo::Game>();
    return m_Game;
}

engine::Text* EffectCoinSprite::text() {
    if (!tmpText) tmpText = gameObject().GetComponentInChildren<engine::Text>(true);
    return tmpText.Get();
}

void EffectCoinSprite::ShowEffect(int money) {
    Quenzo::Game* g = game();
    if (engine::Text* t = text()) t->text = (g->isFixedMoney() && g->isFixedMoneyLose) ? std::string() : std::to_string(money);
    KillHeld(moveSequence);
    engine::Handle<EffectCoinSprite> self(this);
    moveSequence = m_Rise.Start(
        gameObject(), kRiseHeight, kRiseSeconds, kHoldSeconds,
        [self] {
            // The callback is copied before it is called, so it may replace onComplete or destroy
            // this object while it runs.
            if (EffectCoinSprite* coin = self.Get())
                if (auto done = coin->onComplete) done();
        });
    ClearWhenEnded(moveSequence, this, &EffectCoinSprite::moveSequence);
}

void EffectCoinSprite::ResetPosition() { m_Rise.ResetPosition(gameObject()); }

void EffectCoinSprite::ResetCoin() {
    ResetPosition();
    KillHeld(moveSequence);
    moveSequence = {};
    gameObject().SetActive(false);
}

void EffectCoinSprite::Update() { transform().SetRotation(engine::Quaternion::Euler(angleOffset)); }
