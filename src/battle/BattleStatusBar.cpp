/*
 * Turns two strengths into meter widths and an icon position. UpdateBar reads both sums from the
 * controller and SetPercentage writes them to the rect transforms; the controller and the bar's
 * width are looked up on first use and kept.
 */
#include "battle/BattleStatusBar.h"

#include <algorithm>

#include "battle/GameController.h"
#include "core/Controllers.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

GameController* BattleStatusBar::Controller() {
    if (!m_GameController) m_GameController = Controllers::Get<GameController>();
    return m_GameController.Get();
}

float BattleStatusBar::BarWidth() {
    if (m_BarWidth <= 0.0f) m_BarWidth = engine::RectTransform::Of(gameObject()).rect().width;
    return m_BarWidth;
}

void BattleStatusBar::UpdateBar(float) {
    GameController* gc = Controller();
    if (!gc) return;
    SetPercentage(GameController::GetSumUnitHp(gc->listAlly), GameController::GetSumUnitHp(gc->listEnemy), true);
}

void BattleStatusBar::SetPercentage(float ally, float enemy, bool smooth) {
    const float sum = ally + enemy;
    // Written as a negation so that a NaN sum also leaves the bar as it is.
    if (!(sum > 0.0f)) return;
    percentage = 2.0f * ally / sum - 1.0f;
    const float w = BarWidth();
    // At 1/60 s each frame covers a sixth of the remaining way; from 0.1 s on, t is 1 and lands
    // exactly on the target.
    const float t = smooth ? std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f) : 1.0f;
    auto width = [t](engine::GameObject* meter, float target) {
        if (!meter) return;
        engine::RectTransform& r = engine::RectTransform::Of(*meter);
        const engine::Vector2 size = r.sizeDelta();
        r.SetSizeDelta({size.x + (target - size.x) * t, size.y});
    };
    width(allyMeter.Get(), w * ally / sum);
    width(enemyMeter.Get(), w * enemy / sum);
    if (engine::Image* icon = centerIcon.Get()) {
        engine::Transform& tr = icon->transform();
        const engine::Vector3 at = tr.localPosition();
        // Measured from the bar's centre: ally 3 and enemy 1 give percentage 0.5 and x = w / 4.
        const float x = percentage * 0.5f * w;
        tr.SetLocalPosition({at.x + (x - at.x) * t, at.y + (0.0f - at.y) * t, 0.0f});
    }
}
