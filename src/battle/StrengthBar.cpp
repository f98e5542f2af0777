/*
 * Reads the arrow's place as a verdict and a strength number, and moves the arrow one step per
 * frame. Every reading is taken afresh from the local x of the arrow and of the left mark, and
 * Percentage is the one source behind both the verdict and the strength value. Start has to run
 * before a colour can reach the arrow, because it finds the image or sprite to tint. After that,
 * Update either copies the main bar or steps, turns and recolours its own arrow.
 */
#include "battle/StrengthBar.h"

#include <cmath>

#include "balance/GameTalentValueSource.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "state/Game.h"
#include "state/NumberConvert.h"

float StrengthBar::LeftX() const { return transformLeft ? transformLeft->transform().localPosition().x : 0.0f; }

float StrengthBar::ArrowX() const { return arrow ? arrow->transform().localPosition().x : 0.0f; }

float StrengthBar::Percentage() const {
    // A reading of 0 means dead centre, so StrengthValue gives 100 wherever the arrow stands, and
    // a mirror bar shows its arrow at the centre.
    if (Quenzo::Pool::Get<Quenzo::Game>()->isTutShow) return 0.0f;
    return std::fabs(ArrowX() / LeftX());
}

::StrengthBarType StrengthBar::StrengthBarType() const {
    const float v = 1.0f - Percentage();
    const StrengthBarConfig& c = m_StrengBarConfig;
    using T = ::StrengthBarType;
    // The edges must ascend, since the first one above v decides; perfectValue takes no part here
    // and only scales the bands.
    if (v < c.oopsValue) return T::Oops;
    if (v < c.goodValue) return T::Good;
    if (v < c.greatValue) return T::Great;
    if (v < c.awesomeValue) return T::Awesome;
    return T::Perfect;
}

int StrengthBar::StrengthValue() const {
    const float value = (1.0f - Percentage()) * 100.0f;
    return Quenzo::NumberConvert::FloorToInt(value);
}

void StrengthBar::SetRandom() {
    if (!arrow) return;
    engine::Transform& t = arrow->transform();
    engine::Vector3 p = t.localPosition();
    // L is negative, so the arrow lands at or left of the centre: for L = -250, between -50 and 0.
    p.x = engine::Random::Range(0.0f, 0.2f * LeftX());
    t.SetLocalPosition(p);
}

void StrengthBar::SetPercentage(float percent, int currentSign, int barDirection) {
    if (arrow) {
        engine::Transform& t = arrow->transform();
        engine::Vector3 p = t.localPosition();
        // The minus cancels the negative L, so currentSign is the side: L = -250, percent 0.4 and
        // sign 1 give x = 100.
        p.x = LeftX() * percent * static_cast<float>(-currentSign);
        t.SetLocalPosition(p);
    }
    direction = barDirection;
}

void StrengthBar::UpdateArrowColor(engine::Color color) {
    arrowColor = color;
    if (isUseImageUi) {
        if (engine::Image* image = m_ArrowImage.Get()) image->color = color;
    } else if (engine::SpriteRenderer* sprite = m_ArrowSpriteRenderer.Get()) {
        sprite->color = color;
    }
}

void StrengthBar::UpdateArrowColor() {
    switch (StrengthBarType()) {
        case ::StrengthBarType::Oops: UpdateArrowColor(kYellow); break;
        case ::StrengthBarType::Good:
        case ::StrengthBarType::Great: UpdateArrowColor(kOrange); break;
        case ::StrengthBarType::Awesome:
        case ::StrengthBarType::Perfect: UpdateArrowColor(kRed); break;
    }
}

void StrengthBar::UpdateStrengthBarVisualByValue(const StrengthBarConfig& config) {
    m_StrengBarConfig = config;
    if (redBar) redBar->transform().SetLocalScale({config.perfectValue - config.greatValue, 1.0f, 1.0f});
    if (orangeBar) orangeBar->transform().SetLocalScale({config.perfectValue - config.oopsValue, 1.0f, 1.0f});
}

ITalentValueSource& StrengthBar::Talents() {
    if (!m_Talents) m_Talents = std::make_shared<GameTalentValueSource>();
    return *m_Talents;
}

void StrengthBar::Start() {
    m_ArrowImage = nullptr;
    m_ArrowSpriteRenderer = nullptr;
    if (arrow) {
        m_ArrowImage = arrow->GetComponentInChildren<engine::Image>();
        m_ArrowSpriteRenderer = arrow->GetComponentInChildren<engine::SpriteRenderer>();
    }
    isUseImageUi = static_cast<bool>(m_ArrowImage);
    isActive = true;
}

void StrengthBar::MirrorMain(const StrengthBar& main) {
    const float p = main.Percentage();
    const int sign = main.ArrowX() < 0.0f ? -1 : 1;
    SetPercentage(p, sign, main.direction);
    UpdateArrowColor(main.arrowColor);
}

void StrengthBar::Update() {
    if (const StrengthBar* main = m_MainStrengthBar.Get()) {
        MirrorMain(*main);
        return;
    }
    if (!isActive || !arrow) return;
    const float left = LeftX();
    // Dividing L by -250 makes the step proportional to the bar's length and keeps the sign of
    // direction: at speed 15 and multiplier 1, L = -250 moves 15 a frame and L = -500 moves 30.
    const float step = barSpeed * static_cast<float>(direction) *
                       Talents().GetTalentReverseMultiplier(TalentType::SlowerStrengthBar) * left / -250.0f;
    engine::Transform& t = arrow->transform();
    engine::Vector3 p = t.localPosition();
    p.x += step;
    t.SetLocalPosition(p);
    // The side sets the direction instead of flipping it, so an arrow still beyond the end on the
    // next frame keeps heading inwards.
    if (p.x > -left)
        direction = -1;
    else if (p.x < left)
        direction = 1;
    UpdateArrowColor();
}
