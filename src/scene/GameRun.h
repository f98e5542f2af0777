#pragma once
// One run of the game, as the executable does it: load and check every configuration asset, build
// the scene, run the frames (headless on the manual clock, or played in the window on the real
// clock), quit (which saves the player's record).
//
// Exit statuses:
//   0  the run ended and the player's data is saved
//   2  a configuration asset is bad: one line on `err` names the file and the field
//   3  the player's data could not be saved on quit (read-only or full folder, ...): the engine's
//      error line says why, and one line on `err` says that progress was lost
#include <functional>
#include <ostream>
#include <string>

namespace engine {
class Runtime;
}

struct GameRunOptions {
    int frames = 120;        // headless frames of 1/60 s
    std::string dataFolder;  // empty: the user's data folder
    // The window's loop: plays the built scene on the real clock and returns when the window is
    // closed. Empty: `frames` headless frames on the manual clock.
    std::function<void(engine::Runtime&)> play;
};

class GameRun {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitBadAsset = 2;
    static constexpr int kExitSaveFailed = 3;

    // Needs no runtime beforehand; leaves none behind.
    static int Run(const GameRunOptions& options, std::ostream& out, std::ostream& err);
};
