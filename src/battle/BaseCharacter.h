#pragma once
// The base of every fighter on the battlefield, ally or enemy, boss or neutral: its statistics (the
// unit table of Game times the talents), the damage it deals, its per-frame update, target choice,
// the walk into the battle area, taking damage (and the gold bosses pay while hit), the two deaths
// (in combat, or run over by a car or train), revival, the end of a battle, the knock-back flight,
// its looks by class and tier, the board's merge hints, and the reset when the pool gives it again.
//
// Life of a unit: pooled (ResetCharacter) -> created (DoStart: idle, untargetable unless a boss) ->
// dispatched (MoveToBattleArea: active, walking) -> fighting (targetable once it enters the battle
// area, or at once for a boss) -> possibly stunned (knock-back) and back -> dead (SetDead or
// SetDeadImmediate; flat after 1 s or at once, animator off after 3, 2 or 1 s) -> possibly revived
// (Revive, ContinueFight) -> game over (OnGameOver) -> OnSetDestroy and back to the pool. onDead is
// called exactly once per death: both deaths, and TakeDamage, need a live unit.
//
// GameController creates the units, keeps them in its lists and calls DoUpdate on each once per
// frame. The parts of a unit are found once when it wakes (a copy of a template finds its own):
// the animator and the AnimationEvent relay and CharacterCommon below it, the navigation agent, the
// rigid body and the capsule collider on its object, the skinned body renderer below it, and the
// children named by the k* constants (rank items and the start effect may be absent).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BombTweenConfig.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/CharacterMergeEffectState.h"
#include "battle/CharacterWeaponType.h"
#include "battle/IRoadUnit.h"
#include "battle/StrengthBarType.h"
#include "battle/UnitList.h"
#include "core/BaseBehaviour.h"
#include "engine/Animator.h"
#include "engine/CapsuleCollider.h"
#include "engine/Material.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Tween.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"
#include "state/TalentType.h"
#include "state/UnitValueConfig.h"

class AnimationEvent;
class CharacterCommon;
class GameController;
namespace Quenzo {
class Game;
}

class BaseCharacter : public BaseBehaviour, public IRoadUnit {
public:
    // Names of the parts below a unit (object templates).
    static constexpr const char* kShadow = "Shadow";
    static constexpr const char* kStartFx = "StartFx";
    static constexpr const char* kHelmetViking = "HelmetViking";
    static constexpr const char* kHelmetVikingGold = "HelmetVikingGold";
    static constexpr const char* kCrown = "Crown";
    static constexpr const char* kCrownGold = "CrownGold";
    static constexpr const char* kChair = "Chair";

    // ---- object template
    std::vector<int> animationStance;     // stances of normal attacks
    std::vector<int> animationStanceAoe;  // stances of area attacks
    std::shared_ptr<CharacterMaterialsValue> materials;
    bool IsBossUnit = false;

    // ---- parts (found when the unit wakes)
    engine::Handle<engine::ParticleSystem> startFx;
    engine::Handle<engine::Renderer> helmetViking, helmetVikingGold, crown, crownGold, chair;
    engine::Handle<engine::Renderer> shadow;

    // ---- state
    float maxHitPoint = 0.0f;
    bool isCanTarget = false;  // opponents may choose it as a target
    bool isActive = false;     // dispatched (walks or fights)
    float hitPoint = 0.0f;     // alive while above 0
    float totalDamageTaken = 0.0f;
    bool isEnemy = false;
    engine::Vector3 shadowLocalPos{};
    float shadowBaseScale = 0.0f;  // 0: not captured yet
    engine::MaterialRef normalMat;  // the alive material chosen by SetVisualUnit
    engine::Tween exploseTween;           // the knock-back flight
    engine::Tween moveToBattleAreaTween;  // the walk-in
    engine::Vector3 centerPos{-5.0f, 0.0f, 6.2f};  // the walk-in aims at its z
    bool isDeadByTrain = false;
    bool IsBonusBossUnit = false;
    bool IsNeutralTransform = false;  // a neutral that just joined; cars do not kill it
    bool isFighting = false;
    bool isStunning = false;  // in a knock-back flight: ignores damage
    const UnitValueConfig* characterConfig = nullptr;
    CharacterGroupTier characterGroupTier = CharacterGroupTier::Tier1;
    std::vector<engine::Handle<BaseCharacter>> listCloseEnemy;       // opponents in contact
    std::vector<engine::Handle<BaseCharacter>> listCloseEnemyRunIn;  // met before it was targetable
    engine::Handle<BaseCharacter> currentMoveTarget;
    std::function<void()> onDead;            // once per death
    std::function<void()> onIsInBattleArea;  // on entering the battle area
    float speedMultiply = 1.0f;
    float damageMultiplier = 0.0f;
    float damageScale = 1.0f;
    float damageScaleByLimitEnemy = 1.0f;
    float damageBossScale = 1.0f;
    engine::Vector3 lastPosition{};
    float baseSpeedMultiply = -1.0f;
    engine::Vector3 baseScale{1, 1, 1};
    StrengthBarType strengthBarType = StrengthBarType::Oops;

    BaseCharacter() = default;
    // A copy takes the template's settings; its parts and run state are its own.
    BaseCharacter(const BaseCharacter& other);

    // ---- properties
    virtual ::CharacterWeaponType CharacterWeaponType() const { return ::CharacterWeaponType::Melee; }
    virtual ::CharacterClass CharacterClass() const { return ::CharacterClass::PunchMan; }
    bool IsAlive() const { return hitPoint > 0.0f; }
    bool IsBigUnit() const { return m_IsBigUnit; }
    // Stores the flag; unless a boss, the local scale becomes 0.4 (big) or 0.3 on every axis.
    void SetIsBigUnit(bool big);
    bool IsDeadByTrain() const { return isDeadByTrain; }
    bool IsRangeUnit() const;     // RockThrower and GrenadeThrower
    bool IsUnitTier6To10() const;  // Tier6 or higher
    float TalentUpgradeHpMultiplier() const;
    float TalentUpgradeAttackMultiplier() const;
    float TalentUpgradeAttackSpeedMultiplier() const;
    // attack x damageScale x attack multiplier x boss and enemy-limit factors.
    float DamageDealToEnemy() const;

    // ---- lifecycle (GameController and the battle flow)
    virtual void DoStart();
    virtual void DoUpdate();
    virtual void OnGameOver();
    virtual void SeekTarget();
    virtual void StartFight(float barPercentage, StrengthBarType type, float damageMultiplier);
    virtual void ContinueFight();
    virtual void Celebrate();
    virtual void OnSetDestroy();
    virtual void ResetCharacter(const BaseCharacter& characterTemplate);

    void MoveToBattleArea();
    void TakeDamage(float damage);
    void SetDead();
    void SetDeadImmediate(bool isUnder, engine::GameObject* train);
    void Revive();
    // hitPoint = floor(hitPoint x scaleHp) (maxHitPoint unchanged); damageScaleByLimitEnemy = scaleDamage.
    void SetScaleByLimitEnemy(float scaleHp, float scaleDamage);

    // ---- animation
    void PrepareFight();
    void SetIdle();
    void SetRunning();
    void CancelAnimIdle();
    void SetFloating();
    void CancelAnimFloating();
    void TurnOffAnimator();
    void TurnIntoFlat();
    void PlayStartFx();
    void PerfectRun() { PlayStartFx(); }
    void StopMoveToBattleArea();

    // ---- looks and board hints
    void SetVisualUnit() { SetVisualUnit(CharacterClass(), characterGroupTier); }
    void SetVisualUnit(::CharacterClass unitClass, CharacterGroupTier unitTier);
    void SetPossibleMerge(CharacterMergeEffectState state);
    void SetItemDisableMerge();
    void SetItemNormal();

    // ---- knock-back flight: away from startPoint (or toward the field point when it would land
    // beyond maxBlastDistance of it), along a raised Catmull-Rom path; onComplete runs when it lands,
    // or at once when the unit is already flying or the flight has no duration.
    void StartExplosionTween(engine::Vector3 startPoint, float maxBlastDistance, const BombTweenConfig& config,
                             std::function<void()> onComplete);
    static constexpr engine::Vector3 kBlastFieldPoint{-5.0f, 0.0f, -3.5f};

    void Awake() override;

    // ---- parts, for the classes built on this one and for tests
    engine::Animator* animator() const { return m_Animator.Get(); }
    engine::NavMeshAgent* navMeshAgent() const { return m_Agent.Get(); }
    engine::CapsuleCollider* capsuleCollider() const { return m_Capsule.Get(); }
    engine::Renderer* bodyRenderer() const { return m_Body.Get(); }
    CharacterCommon* characterCommon() const { return m_Common.Get(); }
    AnimationEvent* animationEvent() const { return m_AnimationEvent.Get(); }
    GameController* gameController() const { return m_Controller.Get(); }

    // Animator parameter and state hashes, computed once.
    struct AnimatorHashes {
        int idleDance, idle, run, prepare, stance, fight, isDead, dead, win, deadStyle, speed,
            closeByAliveEnemiesCount, attackSpeed, fallingBackDeath, isHaveTarget, floating;
    };
    static const AnimatorHashes& Anim();

protected:
    // The opponents' list of GameController (allies for an enemy, enemies for an ally).
    const UnitList* OpponentList() const;
    bool IsOpponent(const BaseCharacter& other) const { return other.isEnemy != isEnemy; }
    // What the road-box predictor reads of the unit under test.
    bool IsEnemyUnit() const override { return isEnemy; }
    bool IsSentToBattle() const override { return isActive; }
    Quenzo::Game& game() const;
    float TalentMultiplier(TalentType type) const;
    // Materials by side and tier band (alive and hurt: the bonus boss's gold ones for it).
    engine::MaterialRef BodyMaterial(CharacterMaterialsValue::State state) const;
    engine::MaterialRef AliveMaterial() const;
    engine::MaterialRef HurtMaterial() const;
    void SetBodyMaterial(const engine::MaterialRef& material);
    void ShowGoldSplash(bool shown);
    // Sets (or resets) an animator trigger; nothing without an animator.
    void AnimTrigger(int hash, bool set);
    // The steps both deaths share: agent and capsule off, splash hidden, dead look, onDead.
    void EnterDeath();

    engine::Handle<GameController> m_Controller;
    Quenzo::Game* m_Game = nullptr;  // the shared game state, taken at DoStart

private:
    friend class UnitList;
    void FindParts();
    void ApplyBossScaling();
    void ApplyHurtTint();

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::NavMeshAgent> m_Agent;
    engine::Handle<engine::Rigidbody> m_Rigidbody;
    engine::Handle<engine::CapsuleCollider> m_Capsule;
    engine::Handle<engine::Renderer> m_Body;
    engine::Handle<AnimationEvent> m_AnimationEvent;
    engine::Handle<CharacterCommon> m_Common;
    bool m_PartsFound = false;

    bool m_IsBigUnit = false;
    float m_HurtTime = 0.0f;
    uint64_t m_FlatCall = 0;         // the pending TurnIntoFlat
    uint64_t m_AnimatorOffCall = 0;  // the pending TurnOffAnimator
    uint32_t m_ListMarks = 0;        // UnitList membership bits
};
