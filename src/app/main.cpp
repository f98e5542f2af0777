// The game's executable. Until the window front end lands it runs the scene headless.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "core/EventController.h"
#include "engine/Runtime.h"
#include "scene/GameScene.h"

int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish"};
    int frames = 120;
    std::string dataFolder;
    app.add_option("--frames", frames, "frames to run headless (60 per second)")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataFolder, "folder for the player's saved data");
    CLI11_PARSE(app, argc, argv);

    engine::Runtime runtime;
    GameSceneOptions options;
    options.dataFolder = dataFolder;
    GameScene scene;
    try {
        scene = GameScene::Build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish: cannot start: %s\n", e.what());
        return 1;
    }
    std::printf("skirmish: headless engine started, host \"%s\" with %zu controllers\n",
                scene.host->name.c_str(), scene.ControllerNames().size());
    for (const auto& n : scene.ControllerNames()) std::printf("  controller %s\n", n.c_str());
    for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    std::printf("skirmish: ran %d frames, %.2f s of game time, frame cap %d\n", frames, engine::Time::timeAsDouble(),
                runtime.targetFrameRate);
    runtime.Quit();
    return 0;
}
