#pragma once
// Builds the game scene: the controller host and the controllers under it, in their fixed order
// (the data controller, the service hub, the modules and console, the battle controller, the
// claim-reward path, the board controllers, the wheel), and the scene parts they use.
#include <memory>
#include <string>
#include <vector>

#include "battle/ArenaTalentScene.h"
#include "engine/GameObject.h"

class BaseGameConfig;
class GameController;
namespace Quenzo {
class EventController;
}

struct GameSceneOptions {
    // The level file of the developer's level-design test.
    static constexpr const char* kLevelDesignText = "text/LevelDesign";
    std::string dataFolder;  // empty: the user's data folder
};

class GameScene {
public:
    // Creates the scene in the current runtime. Awake of every controller runs before it returns.
    // A configuration asset that does not load, or a services configuration that does not read or
    // holds an invalid A/B test, stops it (engine::AssetError naming the file).
    static GameScene Build(const GameSceneOptions& options);

    engine::GameObject* host = nullptr;
    Quenzo::EventController* eventController = nullptr;
    GameController* gameController = nullptr;
    // Names of the controllers under the host, in host order.
    std::vector<std::string> ControllerNames() const;

private:
    // The battle controller under the host with the battle's scene parts: the arena, the unit
    // templates, the shared effects, the formulas, the level analytics, the state-only screens
    // with the card and coin interface, the strength bars and the level-design test; then the
    // claim-reward path with its reward popup; then the A/B application, the talents and the fake
    // PvP arena, which it returns.
    static ArenaTalentScene BuildBattle(GameScene& scene, std::shared_ptr<BaseGameConfig> gameConfig);
};
