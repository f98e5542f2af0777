#include "battle/CharacterEffects.h"

#include <string>

#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

engine::ParticleSystem* Entry(const std::vector<engine::Handle<engine::ParticleSystem>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

int PlayerLevel() { return Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level; }

}  // namespace

engine::ParticleSystem* CharacterEffects::TemplateFor(int index) const {
    const Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    if (game.isSimpleBombEffect && PlayerLevel() >= m_LevelCondition)
        if (engine::ParticleSystem* second = Entry(particleSystemsTemplates2, index)) return second;
    return Entry(particleSystemsTemplates, index);
}

void CharacterEffects::Play(int index, engine::Vector3 position, engine::Vector3 scale) {
    auto& pool = _particleSystemsPool[index];
    engine::ParticleSystem* chosen = TemplateFor(index);
    template_ = chosen;
    if (!chosen) {
        engine::Log::Warning("CharacterEffects: no effect template " + std::to_string(index));
        return;
    }
    engine::ParticleSystem* system = nullptr;
    for (const auto& h : pool)
        if (engine::ParticleSystem* ps = h.Get(); ps && !ps->isPlaying()) {
            system = ps;
            break;
        }
    if (!system) {
        engine::GameObject* copy = engine::GameObject::Instantiate(chosen->gameObject(), &gameObject());
        copy->SetActive(true);
        system = copy->GetComponent<engine::ParticleSystem>();
        if (!system) return;
        pool.emplace_back(system);
    }
    system->transform().SetPosition(position);
    system->transform().SetLocalScale(scale);
    system->Play();
    ++m_PlayCount;
}

void CharacterEffects::OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam&) {
    if (gameEvent != Quenzo::GameEvent::INIT_LEVEL) return;
    if (!Quenzo::Pool::Get<Quenzo::Game>()->isSimpleBombEffect) return;
    m_IsClearOldEffect = false;
    SetLevelCondition(true);
}

void CharacterEffects::SetLevelCondition(bool isAutoCheck) {
    m_LevelCondition = Quenzo::Pool::Get<Quenzo::Game>()->isCharacterEffectLevel ? kLevelConditionOn : 0;
    if (isAutoCheck && (PlayerLevel() < m_LevelCondition || m_IsClearOldEffect)) return;
    DestroyEffectPool();
}

void CharacterEffects::DestroyEffectPool() {
    for (auto& [index, pool] : _particleSystemsPool) {
        if (!Entry(particleSystemsTemplates2, index)) continue;
        for (const auto& h : pool)
            if (engine::ParticleSystem* ps = h.Get()) engine::GameObject::Destroy(&ps->gameObject());
        pool.clear();
    }
    m_IsClearOldEffect = true;
}

const std::vector<engine::Handle<engine::ParticleSystem>>* CharacterEffects::PoolOf(int index) const {
    auto it = _particleSystemsPool.find(index);
    return it == _particleSystemsPool.end() ? nullptr : &it->second;
}
