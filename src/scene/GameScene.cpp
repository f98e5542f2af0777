#include "scene/GameScene.h"

#include "core/EventController.h"
#include "engine/Runtime.h"

GameScene GameScene::Build(const GameSceneOptions&) {
    engine::Runtime& rt = engine::Runtime::Require();
    GameScene scene;
    rt.BeginLoad();
    scene.host = engine::GameObject::Create("EventController");
    scene.eventController = scene.host->AddComponent<Quenzo::EventController>();
    rt.EndLoad();
    return scene;
}

std::vector<std::string> GameScene::ControllerNames() const {
    std::vector<std::string> names;
    if (!host) return names;
    for (auto* child : host->transform().children()) {
        names.push_back(child->gameObject().name);
        for (auto* grandchild : child->gameObject().transform().children()) names.push_back(grandchild->gameObject().name);
    }
    return names;
}
