// The game's executable. Until the window front end lands it runs the scene headless; the exit
// statuses are GameRun's (scene/GameRun.h).
#include <CLI/CLI.hpp>

#include <iostream>

#include "scene/GameRun.h"

int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish"};
    GameRunOptions options;
    app.add_option("--frames", options.frames, "frames to run headless (60 per second)")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataFolder, "folder for the player's saved data");
    CLI11_PARSE(app, argc, argv);
    return GameRun::Run(options, std::cout, std::cerr);
}
