#pragma once
// The rules of the enemy dispatch that need no scene: how many idle enemies a wave sends, the AI's
// death and life budgets, and the per-frame choice of a unit waiting for its moment on the road.
#include <cstdint>

class EnemyDispatchRules {
public:
    // numEnemy (drawn as a float) capped by the idle count; a fractional size sends one more unit
    // (2.3 sends 3). Zero, negative or NaN sizes send none.
    static int WaveSize(float numEnemy, int idleCount);

    // With the AI on: maxDead = trunc((1 - clamp(power, 0, 100) / 100) x idle), maxLive = the rest.
    struct Budget {
        int maxDead = 0;
        int maxLive = 0;
    };
    static Budget AiBudget(float powerEnemyAI, int idleCount);

    // How a waiting unit is sent: safely past the trains, or into one.
    enum class Mode { PerfectMove, PerfectDead };
    // The mode of the next unit: perfect move when the death budget is spent, perfect dead when
    // the life budget is, else the power draw decides (`drawPerfectMove`).
    static Mode ChooseMode(const Budget& budget, bool drawPerfectMove);

    // One frame's check of a waiting unit. flank: a train would hit it beside its line; centre: on
    // its line. It leaves when the moment suits its mode; otherwise it may switch mode and leave
    // now (a perfect-dead unit with no train near while lives remain, a perfect-move unit with a
    // train beside it while deaths remain), or wait a frame.
    struct Step {
        bool leave = false;
        Mode mode = Mode::PerfectMove;  // the mode it leaves with (or keeps waiting in)
    };
    static Step Check(Mode mode, const Budget& budget, bool flank, bool centre);
    // The budget after a unit left in `mode`.
    static void Spend(Budget& budget, Mode mode);
};
