#pragma once
// The tug-of-war bar of the fighting bar: the ally and enemy meters share the bar's width in
// proportion to the two sides' strength (GameController::GetSumUnitHp), and the centre icon sits
// at their boundary. Each frame it eases toward the strengths of listAlly and listEnemy by
// clamp01(frame time x 10); ResetBar puts both halves in place at once.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

class GameController;

class BattleStatusBar : public engine::Cloneable<BattleStatusBar> {
public:
    engine::Handle<engine::GameObject> allyMeter;   // rect transforms whose widths are set
    engine::Handle<engine::GameObject> enemyMeter;
    engine::Handle<engine::Image> centerIcon;
    float percentage = 0.0f;  // +1 all ally, -1 all enemy

    void Update() override { UpdateBar(0.0f); }
    // Eases toward the two sides' strengths (the argument is not used).
    void UpdateBar(float unused);
    void ResetBar() { SetPercentage(1, 1, false); }
    // Nothing when ally + enemy <= 0.
    void SetPercentage(float ally, float enemy, bool smooth);
    // The bar's own width, read once it is positive.
    float BarWidth();

private:
    GameController* Controller();

    float m_BarWidth = 0.0f;
    engine::Vector2 m_AllyBarVelocity;   // kept for the scene's data, not used
    engine::Vector2 m_EnemyBarVelocity;
    engine::Handle<GameController> m_GameController;
};
