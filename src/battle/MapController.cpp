/*
 * Swaps pooled map instances: waking fills m_ListMap from the scene's templates, the level event
 * draws one of them, and m_CurrentMap remembers the instance so that the next swap can return it.
 */
#include "battle/MapController.h"

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

void MapController::LocateController() { Controllers::Add<MapController>(this); }

void MapController::BehaviourAwake() {
    m_ListMap.clear();
    for (const auto& map : maps) {
        if (!map) continue;
        // A template listed twice still gets a single pool.
        if (!engine::ObjectPool::Instance().HasPool(map.Get())) engine::ObjectPool::Instance().CreatePool(map.Get(), 1);
        m_ListMap.push_back(map);
    }
}

void MapController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent != GameEvent::INIT_LEVEL) return;
    if (!Pool::Get<Game>()->isHaveNewMap) return;
    PlaceMap(Pool::Get<PlayerSecret>()->level);
}

void MapController::PlaceMap(int level) {
    if (m_ListMap.empty()) return;
    // Returned before the draw, because each pool is created with one instance and the same
    // template may come up again.
    if (m_CurrentMap) engine::ObjectPool::Instance().Return(m_CurrentMap.Get());
    m_CurrentMap = nullptr;
    m_RandMap = std::make_unique<engine::RandomGenerator>(level);
    // The draw depends on the level and the number of templates, so adding one can change the maps
    // of existing levels.
    const auto& prefab = m_ListMap[static_cast<size_t>(m_RandMap->Range(0, static_cast<int32_t>(m_ListMap.size())))];
    if (!prefab) return;
    engine::Log::Info("mapPrefab:" + prefab->name);
    engine::GameObject* map = engine::ObjectPool::Instance().Take(prefab.Get());
    engine::Transform& from = prefab->transform();
    map->transform().SetPosition(from.position());
    map->transform().SetRotation(from.rotation());
    map->transform().SetLocalScale(from.localScale());
    m_CurrentMap = map;
}

}  // namespace Quenzo
