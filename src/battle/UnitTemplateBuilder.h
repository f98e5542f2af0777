#pragma once
// Makes the unit object templates of a UnitTemplateSet in the current scene: inactive objects under
// one inactive root, each built as
//   <name>            the class's unit component, a kinematic Rigidbody, a trigger CapsuleCollider,
//                     a NavMeshAgent
//     Model           Animator (the template's controller, else the set's), AnimationEvent,
//                     AnimationVFXTrigger
//       Body          SkinnedMeshRenderer
//       <items>       MeshRenderer each (rank items)
//       Hand          (ranged classes) the projectiles Projectile0, Projectile1 ...: a TrailRenderer
//                     each
//     Shadow          MeshRenderer
//     StartFx         ParticleSystem (hidden)
//     Common          CharacterCommon
//       HeathBar, EffectCoinSprite (hidden, with its Text and Coin sprite), PossibleMergeEffect,
//       IndicateMergeEffect, GoldSplashEffect (hidden particle systems)
// GameController takes units from the object pool by these templates.
#include <memory>
#include <vector>

#include "battle/BaseCharacter.h"
#include "battle/UnitTemplateSet.h"

class CharacterMaterialsValue;

class UnitTemplateBuilder {
public:
    static constexpr const char* kRootName = "UnitTemplates";
    static constexpr const char* kModel = "Model";
    static constexpr const char* kBody = "Body";
    static constexpr const char* kCommon = "Common";
    static constexpr const char* kHand = "Hand";
    static constexpr const char* kProjectile = "Projectile";  // + its number

    // The templates of the set, in set order, under a new inactive root (itself under `parent`).
    static std::vector<engine::Handle<BaseCharacter>> Build(const UnitTemplateSet& set,
                                                            std::shared_ptr<CharacterMaterialsValue> materials,
                                                            engine::GameObject* parent = nullptr);
    // Adds the unit component of the class; null for a class that has none.
    static BaseCharacter* AddCharacter(engine::GameObject& object, CharacterClass unitClass);
    static bool HasCharacter(CharacterClass unitClass);
    // The projectiles a template of the class must hold: 3 for an archer, 1 for a thrower, else 0.
    static int ProjectilesNeeded(CharacterClass unitClass);
};
