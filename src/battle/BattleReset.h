#pragma once
// Test-only: everything ResetServicesStateForTests resets, plus the process-wide state of the
// battle (the physics layer matrix, the level-design test's instance; the predictor and the other
// battle records live in Pool).
namespace Quenzo {
void ResetBattleStateForTests();
}
