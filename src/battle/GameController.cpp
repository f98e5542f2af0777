#include "battle/GameController.h"

#include "battle/BaseCharacter.h"
#include "battle/CharacterEffects.h"
#include "core/Controllers.h"
#include "core/LinqHelper.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "state/Game.h"

using engine::Handle;

void GameController::LocateController() { Controllers::Add<GameController>(this); }

void GameController::BehaviourAwake() { m_Game = Quenzo::Pool::Get<Quenzo::Game>(); }

ITalentValueSource& GameController::talents() {
    if (!m_Talents) m_Talents = std::make_shared<ZeroTalentValueSource>();
    return *m_Talents;
}

CharacterEffects* GameController::characterEffects() const { return SingleFind<CharacterEffects>(); }

int64_t GameController::currentLevelMoney() {
    if (!m_SafeCurrentLevelMoney) m_SafeCurrentLevelMoney.emplace(0);
    return m_SafeCurrentLevelMoney->GetValue();
}

void GameController::setCurrentLevelMoney(int64_t money) {
    if (m_SafeCurrentLevelMoney)
        m_SafeCurrentLevelMoney->SetValue(money);
    else
        m_SafeCurrentLevelMoney.emplace(money);
}

void GameController::AddTempMoney(int64_t money) { SetTempMoney(money + currentLevelMoney()); }

void GameController::SetTempMoney(int64_t money) { setCurrentLevelMoney(money); }

bool GameController::IsLastAlly() {
    Quenzo::Linq::Where(m_ListStartAlly, m_ListAllyInBattleArea,
                        [](const Handle<BaseCharacter>& u) { return u && u->isCanTarget; });
    Quenzo::Linq::Where(m_ListStartAlly, m_ListAllyRemaining, [](const Handle<BaseCharacter>& u) {
        return u && (!u->isActive || (u->IsAlive() && !u->isCanTarget));
    });
    return m_ListAllyRemaining.empty();
}

BaseCharacter* GameController::FindUnitTemplate(const std::string& name) const {
    for (const auto& t : unitTemplates)
        if (t && t->gameObject().name == name) return t.Get();
    return nullptr;
}

BaseCharacter* GameController::InstantiateCharacter(CharacterClass unitClass, CharacterGroupTier tier) {
    Quenzo::Game* game = m_Game ? m_Game : Quenzo::Pool::Get<Quenzo::Game>();
    const UnitValueConfig* row = game->GetUnitTypeData(unitClass, tier);
    if (!row) {
        engine::Log::Warning("AddUnit: " + CharacterClasses::Name(unitClass) + " has no row for " +
                             CharacterGroupTiers::Name(tier));
        return nullptr;
    }
    BaseCharacter* characterTemplate = FindUnitTemplate(row->unitTemplate);
    if (!characterTemplate) {
        engine::Log::Warning("AddUnit: no unit template \"" + row->unitTemplate + "\"");
        return nullptr;
    }
    engine::GameObject* instance = engine::ObjectPool::Instance().Take(&characterTemplate->gameObject());
    auto* unit = instance ? instance->GetComponent<BaseCharacter>() : nullptr;
    if (!unit) return nullptr;
    unit->ResetCharacter(*characterTemplate);
    return unit;
}

BaseCharacter* GameController::AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                       engine::Vector3 position, engine::Vector3 angles, engine::GameObject* parent) {
    BaseCharacter* unit = InstantiateCharacter(unitClass, tier);
    if (!unit) return nullptr;
    engine::Transform& t = unit->transform();
    t.SetParent(parent ? &parent->transform() : nullptr, true);
    t.SetPosition(position);
    t.SetEulerAngles(angles);
    unit->characterGroupTier = tier;
    unit->isEnemy = !isAlly;
    unit->SetIsBigUnit(unitClass == CharacterClass::GiantTanker);
    (isAlly ? listAlly : listEnemy).Add(unit);
    listUnit.Add(unit);
    if (centerPos) unit->centerPos = centerPos->transform().position();
    unit->DoStart();
    unit->SetVisualUnit(unitClass, tier);
    unit->SetIdle();
    UpdateUnitCountText();
    return unit;
}

void GameController::BehaviourUpdate(float deltaTime) {
    m_UnitWalk.assign(listUnit.items().begin(), listUnit.items().end());
    for (const auto& entry : m_UnitWalk) {
        BaseCharacter* unit = entry.Get();
        if (unit && listUnit.Contains(unit)) unit->DoUpdate();
    }
    m_UnitWalk.clear();
}
