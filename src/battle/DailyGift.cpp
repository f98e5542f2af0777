/*
 * Runs the reward popup: Show resets everything to a hidden, face-down start and then builds one
 * sequence that flips the cards and brings in the buttons. The sequence is kept in m_Seq so that
 * Show and Hide can stop it, and its callbacks reach the popup and cards through handles.
 */
#include "battle/DailyGift.h"

#include <vector>

#include "battle/SetShown.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

void DailyGift::SetTitle(bool isVip) {
    SetShown(m_NormalTitle, !isVip);
    SetShown(m_VipTitle, isVip);
}

void DailyGift::PlaceCard(CardDailyGift* card, engine::Vector2 anchoredPosition) {
    if (!card) return;
    card->gameObject().SetActive(false);
    engine::RectTransform::Of(card->gameObject()).SetAnchoredPosition(anchoredPosition);
    // Also restores the width of a card whose flip was cut short, which may have been left near
    // zero.
    card->transform().SetLocalScale(engine::Vector3::One() * m_CardStartScale);
    card->SetFaceUp(false);
}

void DailyGift::Show(bool isVip, bool isReceiveBoth) {
    // Must come before the reset: a pending callback of the old run could otherwise turn cards or
    // show buttons in the new one.
    m_Seq.Kill();
    for (const auto* button : {&claimBtn, &watchVideoBtn, &claimBtnVip, &closeBtn}) SetShown(*button, false);
    SetShown(m_OrTxt, false);
    PlaceCard(normalCard.Get(), m_NormalCardPos);
    PlaceCard(bonusCard.Get(), m_BonusCardPos);
    PlaceCard(vipCard.Get(), m_VipCardPos);
    SetTitle(isVip);
    gameObject().SetActive(true);

    // The cards that flip, and the one whose light goes on.
    std::vector<engine::Handle<CardDailyGift>> cards;
    engine::Handle<CardDailyGift> lit = isVip ? vipCard : bonusCard;
    if (isVip)
        cards = {vipCard};
    else
        cards = {normalCard, bonusCard};
    for (const auto& card : cards) SetShown(card, true);

    const float half = m_TimeFlip / 2.0f;
    engine::Sequence seq = engine::Tweens::CreateSequence();
    for (const auto& card : cards) {
        if (!card) continue;
        // All cards flip together, since each tween is inserted at a fixed time instead of being
        // appended.
        seq.Insert(0.0f, engine::Tweens::ScaleX(card->transform(), 0.0f, half));
        seq.Insert(half, engine::Tweens::ScaleX(card->transform(), m_CardStartScale, half));
    }
    // At this moment the cards have no width, so the change of face is not seen. With a flip time
    // of 0.5 it falls 0.25 s into the sequence, after the start delay.
    seq.InsertCallback(half, [cards, lit] {
        for (const auto& card : cards)
            if (CardDailyGift* c = card.Get()) c->SetFaceUp(true);
        if (CardDailyGift* c = lit.Get()) c->PlayEffect(true);
    });
    engine::Handle<DailyGift> self(this);
    seq.InsertCallback(m_TimeFlip, [self, isVip, isReceiveBoth] {
        DailyGift* popup = self.Get();
        if (!popup) return;
        if (isVip) {
            SetShown(popup->claimBtnVip, true);
            return;
        }
        SetShown(popup->claimBtn, true);
        SetShown(popup->watchVideoBtn, !isReceiveBoth);
        SetShown(popup->m_OrTxt, !isReceiveBoth);
    });
    seq.SetDelay(kStartDelay).SetUpdate(true).SetTarget(&gameObject());
    m_Seq = seq;
}

void DailyGift::Hide() {
    // Killed so that no later step runs on the hidden popup; cards and buttons stay as they are
    // until the next Show resets them.
    m_Seq.Kill();
    gameObject().SetActive(false);
}
