#pragma once
// The headless end-to-end run: the game plays itself with the auto-play bot for a number of level
// ends, checks its invariants at every level, and reports. Deterministic: every random source from
// the seed, the manual frame clock and a manual device clock; the same options give the same level
// lines, event log, analytics log and final-state hash.
//
// Clock: each frame advances unscaled time by 1/(60 s) for the time scale s (whole nanoseconds,
// chosen so that the scaled time of every frame holds exactly one fixed step of 1/60 s), and the
// device clock by the same unscaled time. So the time scale changes no game step, and real-time
// work (the one-second tick, the sign-in renewal) keeps its ratio to game time as on a device.
//
// Invariants, at each level set-up: the balance is not negative; board positions are unique and in
// 0-39; no tier is above Game::maxUnitTier; each occupied group holds its row's unit count; each
// pooled unit is either free or live, and only once; the record saved at "GamePlay.INIT_LEVEL"
// reads back equal but for lastOfflineTime. At each level end: the next set-up is one level on
// after a win or a bonus-boss level, the same level after a loss. Always: no exception caught by
// the engine's guard.
//
// Output: one line per level end, a summary at the end; breaches, stalls and exceptions on `err`.
// Files in the data folder: "events.log" (one line per bus event, with its frame) and the
// analytics log of the game.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

struct AutoPlayOptions {
    int32_t seed = 1;
    int levels = 30;         // level ends to play
    std::string dataFolder;  // empty: a fresh temporary folder, removed at the end
    bool upload = false;     // sign in and upload won line-ups (else no network at all)
    std::string startTime = "2024-01-01T09:00:00";  // the device clock's start (UTC, offset 0)
    double stallSeconds = 600.0;  // game time without a level end that counts as a stall
    // Called after each frame with the battle state (GameController::GameState as int) that held
    // when the frame began (benchmarks); empty: none.
    std::function<void(int stateAtFrameStart)> afterFrame;
};

class AutoPlayRun {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitBadAsset = 2;    // as GameRun
    static constexpr int kExitSaveFailed = 3;  // as GameRun
    static constexpr int kExitBreach = 4;      // an invariant did not hold
    static constexpr int kExitStall = 5;       // no level end within stallSeconds of game time
    static constexpr int kExitException = 6;   // the engine's guard caught an exception
    static constexpr int kExitBadOption = 7;   // an option does not read (the start time)
    static constexpr const char* kEventLogFile = "events.log";

    // Needs no runtime beforehand; leaves none behind. Seeds the process's random sources.
    static int Run(const AutoPlayOptions& options, std::ostream& out, std::ostream& err);
};
