#pragma once
// The three-card reward popup (claim path, daily gift, calendar, PvP rewards, treasure chest). It
// only shows: callers fill the cards and wire the buttons to their own handlers before Show.
//
// Show(isVip, isReceiveBoth) hides the buttons, the cards and the "or" text, places the cards at
// their anchored positions, face down at the start scale, shows the title of the kind and the
// popup, and shows the card(s) of the kind: the VIP card alone, or the normal and bonus cards.
// Then, on unscaled time (it runs while the game's time scale is 0), after 0.5 s, with
// f = m_TimeFlip: the cards' x scale goes to 0 in f / 2 and back in f / 2; at f / 2 they turn face
// up (the VIP or bonus card with its light on); at f the buttons appear: claimBtnVip, or claimBtn,
// watchVideoBtn and the "or" text (only claimBtn when isReceiveBoth). With the defaults: face up at
// 0.75 s, buttons at 1 s. closeBtn stays hidden. Showing again restarts the animation; hiding
// stops it.
#include "battle/CardDailyGift.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DailyGift : public engine::Component {
public:
    static constexpr float kStartDelay = 0.5f;  // real seconds before the flip

    engine::Handle<engine::Button> claimBtn;
    engine::Handle<engine::Button> watchVideoBtn;
    engine::Handle<engine::Button> claimBtnVip;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<CardDailyGift> normalCard;
    engine::Handle<CardDailyGift> bonusCard;
    engine::Handle<CardDailyGift> vipCard;
    // Scene settings.
    engine::Handle<engine::GameObject> m_NormalTitle;
    engine::Handle<engine::GameObject> m_VipTitle;
    engine::Handle<engine::GameObject> m_OrTxt;
    float m_TimeScale = 0.5f;  // not read
    float m_TimeFlip = 0.5f;
    engine::Handle<engine::Text> m_TitleTxt;  // not read
    engine::Vector2 m_NormalCardPos{-260.0f, 284.0f};
    engine::Vector2 m_BonusCardPos{260.0f, 284.0f};
    engine::Vector2 m_VipCardPos{0.0f, 284.0f};
    float m_CardStartScale = 1.0f;
    float m_CardDesScale = 1.2f;  // not read

    void Show(bool isVip, bool isReceiveBoth);
    // Normal title when not VIP, VIP title when VIP.
    void SetTitle(bool isVip);
    void Hide();

    bool IsAnimating() const { return m_Seq.IsActive(); }

private:
    void PlaceCard(CardDailyGift* card, engine::Vector2 anchoredPosition);

    engine::Sequence m_Seq;
};
