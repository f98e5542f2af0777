#include "battle/EffectCoinSprite.h"

#include "engine/GameObject.h"

void EffectCoinSprite::ResetPosition() {
    if (m_OriginalPosition == engine::Vector3::Zero()) m_OriginalPosition = transform().localPosition();
    transform().SetLocalPosition(m_OriginalPosition);
}

void EffectCoinSprite::ResetCoin() {
    ResetPosition();
    moveSequence.Kill();
    moveSequence = {};
    gameObject().SetActive(false);
}

void EffectCoinSprite::ShowEffect(int amount) {
    text = "+" + std::to_string(amount);
    gameObject().SetActive(true);
}
