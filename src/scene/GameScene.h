#pragma once
// Builds the game scene: the controller host and the controllers under it, in their fixed order.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace Quenzo {
class EventController;
}

struct GameSceneOptions {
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
    // Names of the controllers under the host, in host order.
    std::vector<std::string> ControllerNames() const;
};
