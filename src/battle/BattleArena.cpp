/*
 * Turns the arena's configuration into scene objects. ReadValue fills a BattleArenaConfig from an
 * asset node, Build creates the objects it describes under one root, and AttachTo passes the
 * resulting handles on to a battle controller. The calls go in that order, because AttachTo
 * creates nothing itself and hands over just what Build stored.
 */
#include "battle/BattleArena.h"

#include "battle/GameController.h"
#include "engine/BoxCollider.h"
#include "engine/Resources.h"

using engine::GameObject;

namespace {

// Returns early when the key is absent, so v keeps the default the caller put there.
void ReadVector(const engine::AssetNode& node, const char* key, engine::Vector3& v) {
    auto member = node.Find(key);
    if (!member) return;
    member->Read("x", v.x);
    member->Read("y", v.y);
    member->Read("z", v.z);
}

GameObject* Point(const char* name, engine::Vector3 position, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(position);
    return g;
}

GameObject* AreaBox(const char* tag, const BattleArenaConfig& config, GameObject* parent) {
    GameObject* g = Point(tag, config.centerPos, parent);
    g->tag = tag;
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // areaSize is two-dimensional and its y holds the extent along z: the default {12, 6} gives a
    // box of 12 x 1 x 6.
    box->size = {config.areaSize.x, 1.0f, config.areaSize.y};
    return g;
}

}  // namespace

void ReadValue(const engine::AssetNode& node, BattleArenaConfig& target) {
    // Everything is read into a fresh config and copied out at the end, so a read that throws
    // halfway leaves target as it was.
    BattleArenaConfig next;
    ReadVector(node, "centerPos", next.centerPos);
    if (auto size = node.Find("areaSize")) {
        size->Read("x", next.areaSize.x);
        size->Read("z", next.areaSize.y);
        size->Check(next.areaSize.x > 0.0f && next.areaSize.y > 0.0f, "both sizes must be greater than 0");
    }
    node.Read("allyStartZ", next.allyStartZ);
    node.Read("enemyStartZ", next.enemyStartZ);
    ReadVector(node, "bonusBossRunaway", next.bonusBossRunaway);
    ReadVector(node, "enemyGroupPosition", next.enemyGroupPosition);
    node.Read("enemyGroupYaw", next.enemyGroupYaw);
    if (auto list = node.Find("barriers")) {
        // A list in the asset replaces the default one instead of adding to it.
        next.barriers.clear();
        for (std::size_t i = 0; i < list->Size(); ++i) {
            engine::Vector3 v;
            auto item = list->At(i);
            item.Read("x", v.x);
            item.Read("y", v.y);
            item.Read("z", v.z);
            next.barriers.push_back(v);
        }
    }
    target = next;
}

BattleArena BattleArena::Build(const BattleArenaConfig& config, GameObject* parent) {
    BattleArena arena;
    GameObject* root = GameObject::Create("BattleArena", parent);
    arena.root = root;
    arena.waitArea = AreaBox(kWaitAreaTag, config, root);
    arena.battleArea = AreaBox(kBattleAreaTag, config, root);
    arena.centerPos = Point("CenterPos", config.centerPos, root);
    arena.bonusBossRunaway = Point("BonusBossRunaway", config.bonusBossRunaway, root);
    arena.allyGroup = GameObject::Create("AllyGroup", root);
    arena.enemyGroup = Point("EnemyGroup", config.enemyGroupPosition, root);
    arena.enemyGroup->transform().SetEulerAngles({0.0f, config.enemyGroupYaw, 0.0f});
    // Gates are named Barrier0, Barrier1 and so on, in the order of the config, which AttachTo
    // keeps.
    for (std::size_t i = 0; i < config.barriers.size(); ++i)
        arena.barriers.emplace_back(Point(("Barrier" + std::to_string(i)).c_str(), config.barriers[i], root));
    return arena;
}

void BattleArena::AttachTo(GameController& controller) const {
    controller.centerPos = centerPos;
    controller.bonusBossRunaway = bonusBossRunaway;
    controller.allyGroup = allyGroup;
    controller.enemyGroup = {enemyGroup};
    controller.m_Barriers = barriers;
}
