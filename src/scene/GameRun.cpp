/*
 * Carries one session from start to exit status, on a runtime that lives only as long as the call.
 * Assets are checked first, then the scene is built and the frames run, either in the caller's
 * loop or in fixed steps. A summary is printed before quitting, and the preference store is
 * checked last, because quitting is what writes the player's data.
 */
#include "scene/GameRun.h"

#include <cstdio>
#include <memory>

#include "battle/GameController.h"
#include "core/Pool.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "scene/GameScene.h"
#include "state/ConfigAssets.h"
#include "state/PlayerSecret.h"

int GameRun::Run(const GameRunOptions& options, std::ostream& out, std::ostream& err) {
    // Must exist before the scene, since GameScene::Build requires a current runtime.
    engine::Runtime runtime(options.play ? std::make_unique<engine::RealClock>() : nullptr);
    // Declared outside the try because the summary below still reads the host and the battle
    // controller.
    GameScene scene;
    try {
        // Every asset first, so that a bad one stops the start with its name.
        Quenzo::ConfigAssets::LoadAll();
        GameSceneOptions sceneOptions;
        sceneOptions.dataFolder = options.dataFolder;
        scene = GameScene::Build(sceneOptions);
    } catch (const engine::AssetError& e) {
        // GameScene::Build can throw this too, for the services configuration, so the scene may be
        // half built here. Returning now skips the Quit call below.
        err << "skirmish: bad configuration: " << e.what() << "\n";
        return kExitBadAsset;
    }
    out << "skirmish: " << (options.play ? "window" : "headless") << " engine started, host \"" << scene.host->name << "\" with "
        << scene.ControllerNames().size() << " controllers\n";
    for (const auto& n : scene.ControllerNames()) out << "  controller " << n << "\n";
    if (options.play) {
        options.play(runtime);
    } else {
        for (int i = 0; i < options.frames; ++i) runtime.Step(1.0f / 60.0f);
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", engine::Time::timeAsDouble());
    out << "skirmish: ran " << engine::Time::frameCount() << " frames, " << seconds << " s of game time, frame cap "
        << runtime.targetFrameRate << "\n";
    if (GameController* gc = scene.gameController) {
        const Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        out << "skirmish: level " << player.level + 1 << " (index " << player.level << "), state "
            << static_cast<int>(gc->currentGameState) << ", " << gc->listAlly.size() << " allies, " << gc->listEnemy.size()
            << " enemies, " << gc->listUnit.size() << " units on the field, gold " << gc->Balance() << "\n";
    }
    runtime.Quit();
    // The quit saves went to the store; whatever it still holds unsaved was not written.
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    // Save is tried again only if something is still pending, so status 3 means that this attempt
    // failed as well.
    if (store.HasUnsavedChanges() && !store.Save()) {
        err << "skirmish: the player's data could not be saved to " << store.FilePath().string()
            << "; the progress of this run is lost\n";
        return kExitSaveFailed;
    }
    return kExitOk;
}
