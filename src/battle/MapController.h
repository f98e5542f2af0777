#pragma once
// Puts one of the battlefield maps in place for every level, the same map for the same level.
// Each map template gets a pool of one instance when the controller wakes. On
// "GamePlay.INIT_LEVEL", while Game's isHaveNewMap is set, the map in place goes back to its pool
// and a generator seeded with the player's stored level draws the next one uniformly; the log
// reads "mapPrefab:<template name>" and the instance takes the template's world pose and scale.
#include <memory>
#include <vector>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace Quenzo {

class MapController : public engine::Component,
                      public IController,
                      public IEventListener,
                      public IEventBehaviour,
                      public IEventAwake {
public:
    std::vector<engine::Handle<engine::GameObject>> maps;  // the map templates (scene values)

    engine::GameObject* currentMap() const { return m_CurrentMap.Get(); }

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // The map of the stored level `level`: returns the one in place and takes the drawn one.
    void PlaceMap(int level);

private:
    std::unique_ptr<engine::RandomGenerator> m_RandMap;
    engine::Handle<engine::GameObject> m_CurrentMap;
    std::vector<engine::Handle<engine::GameObject>> m_ListMap;
};

}  // namespace Quenzo
