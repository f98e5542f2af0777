#pragma once
// The shared particle effects of the battle, played by index: 0 a hit on its victim, 3 a projectile
// hit, 6 a grenade blast (animation clips may play any index through AnimationVFXTrigger). A
// controller under the host (it listens to "GamePlay.INIT_LEVEL"); the units find it through the
// process-wide cache.
//
// Play(index, position, scale):
// 1. The index gets an empty pool list when it has none.
// 2. Its template: the entry of particleSystemsTemplates2 when `isSimpleBombEffect` of Game is set,
//    the player's level is at least the level condition and that entry exists; otherwise the entry
//    of particleSystemsTemplates.
// 3. The first system of the index's list that is not playing is reused; when all are playing, a
//    new one is made from the template under this component and joins the list (the pool grows
//    without bound).
// 4. The system goes to the world position, takes the local scale and plays.
// An index without a template (an empty entry, or past the end of the list) plays nothing and
// writes a warning.
//
// Level gate: SetLevelCondition(isAutoCheck) sets the condition to 99 when `isCharacterEffectLevel`
// of Game is set, else 0; with isAutoCheck it stops there when the player's level is below the
// condition or the pools were already cleared, otherwise (and always without isAutoCheck) it calls
// DestroyEffectPool, which destroys the pooled systems of every index that has a second template.
// On "GamePlay.INIT_LEVEL", while `isSimpleBombEffect` is set, the pools may be cleared again and
// SetLevelCondition(true) runs: with the default flags this clears those pools at every level
// set-up, so later plays make their systems from the current templates.
#include <cstdint>
#include <map>
#include <vector>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

class CharacterEffects : public engine::Component, public Quenzo::IEventListener, public Quenzo::IEventBehaviour {
public:
    static constexpr int kLevelConditionOn = 99;

    // Object templates by effect index (inactive objects kept outside the scene's play); an
    // entry may be empty.
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystemsTemplates;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystemsTemplates2;
    // The template chosen by the last Play (`template` is a C++ keyword).
    engine::Handle<engine::ParticleSystem> template_;

    // At the world position, with scale 0.5 on every axis.
    void Play(int particleSystemIndex, engine::Vector3 position) {
        Play(particleSystemIndex, position, {0.5f, 0.5f, 0.5f});
    }
    void Play(int particleSystemIndex, engine::Vector3 position, engine::Vector3 scale);

    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override;
    bool IsActive() override { return gameObject().activeSelf(); }

    // Re-applies the level condition (SetLevelCondition(true)).
    void CheckNewEffect() { SetLevelCondition(true); }
    void SetLevelCondition(bool isAutoCheck);
    void DestroyEffectPool();

    int levelCondition() const { return m_LevelCondition; }
    bool isClearOldEffect() const { return m_IsClearOldEffect; }
    // The pooled systems of an index (null when it has no list yet).
    const std::vector<engine::Handle<engine::ParticleSystem>>* PoolOf(int particleSystemIndex) const;
    // Plays so far.
    int64_t playCount() const { return m_PlayCount; }

private:
    engine::ParticleSystem* TemplateFor(int particleSystemIndex) const;

    std::map<int, std::vector<engine::Handle<engine::ParticleSystem>>> _particleSystemsPool;
    int m_LevelCondition = 0;
    bool m_IsClearOldEffect = false;
    int64_t m_PlayCount = 0;
};
