/*
 * Builds one template unit per entry of the set, all under a single inactive root, and returns
 * handles to their character components in the set's order. BuildTemplate assembles each unit from
 * the top down: the class's component and its physics parts, then the model with animator, body,
 * items and hand, then the shadow, the start effect and the common parts. The class component
 * comes from the kFactories table, which HasCharacter and AddCharacter both consult through
 * FactoryOf, so a new unit class needs its entry there before a template can use it.
 */
#include "battle/UnitTemplateBuilder.h"

#include "battle/AnimationEvent.h"
#include "battle/AnimationVFXTrigger.h"
#include "battle/BossBatMan.h"
#include "battle/BossDoggyRunner.h"
#include "battle/BossGiantTanker.h"
#include "battle/BossPunchMan.h"
#include "battle/BossRockThrower.h"
#include "battle/CharacterArcher.h"
#include "battle/CharacterBatMan.h"
#include "battle/CharacterCommon.h"
#include "battle/CharacterDoggyRunner.h"
#include "battle/CharacterGiantTanker.h"
#include "battle/CharacterGrenadeThrower.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/CharacterPunchMan.h"
#include "battle/CharacterRockThrower.h"
#include "battle/EffectCoinSprite.h"
#include "battle/HeathBar.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

using engine::GameObject;

namespace {

GameObject* Child(const char* name, GameObject* parent) { return GameObject::Create(name, parent); }

// The effect is off in two ways: its object is inactive, and playOnAwake is false so that
// activating the object does not start it by itself. With loop off, one play comes to an end
// instead of repeating.
engine::ParticleSystem* HiddenEffect(const char* name, GameObject* parent) {
    GameObject* g = Child(name, parent);
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    g->SetActive(false);
    return ps;
}

void BuildCommon(GameObject* unit) {
    GameObject* common = Child(UnitTemplateBuilder::kCommon, unit);
    common->AddComponent<CharacterCommon>();
    // The hit-point bar's stand-in look: a flat green box 3 wide under a root scaled 0.4 (1.2 wide),
    // so that the bar's shift of (1 - p) x 1.5 keeps its right end in place as it shrinks.
    GameObject* barRoot = Child("HeathBarRoot", common);
    barRoot->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    barRoot->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    GameObject* bar = Child(CharacterCommon::kHeathBar, barRoot);
    bar->AddComponent<HeathBar>();
    auto* fill = bar->AddComponent<engine::MeshRenderer>();
    fill->shape = engine::Renderer::Shape::Box;
    fill->size = {3.0f, 0.5f, 0.1f};
    fill->SetSharedMaterial(std::make_shared<engine::Material>("HeathBar", 0, engine::Color(0.3f, 0.85f, 0.3f, 1.0f)));
    GameObject* coin = Child(CharacterCommon::kEffectCoinSprite, common);
    coin->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* coinEffect = coin->AddComponent<EffectCoinSprite>();
    // The text and the image sit on child objects of their own, and the effect component receives
    // direct pointers to both here.
    coinEffect->tmpText = Child("Text", coin)->AddComponent<engine::Text>();
    coinEffect->coinImage = Child("Coin", coin)->AddComponent<engine::SpriteRenderer>();
    coinEffect->coinImage->sprite = "coin";
    coin->SetActive(false);
    HiddenEffect(CharacterCommon::kPossibleMergeEffect, common);
    HiddenEffect(CharacterCommon::kIndicateMergeEffect, common);
    HiddenEffect(CharacterCommon::kGoldSplashEffect, common);
}

// The projectiles, held in the hand in front of the body.
void BuildHand(const UnitTemplateData& data, GameObject* model) {
    // Units without projectiles get no hand object at all, so code that looks for one must accept
    // its absence.
    if (data.projectiles <= 0) return;
    GameObject* hand = Child(UnitTemplateBuilder::kHand, model);
    hand->transform().SetLocalPosition({0.4f, 1.4f, 0.3f});
    for (int i = 0; i < data.projectiles; ++i) {
        // Names are numbered from 0: three projectiles end in 0, 1 and 2.
        const std::string name = UnitTemplateBuilder::kProjectile + std::to_string(i);
        auto* trail = Child(name.c_str(), hand)->AddComponent<engine::TrailRenderer>();
        // A trail lifetime of zero leaves no visible streak while the projectile rests in the
        // hand.
        trail->time = 0.0f;
    }
}

BaseCharacter* BuildTemplate(const UnitTemplateSet& set, const UnitTemplateData& data,
                             const std::shared_ptr<CharacterMaterialsValue>& materials, GameObject* root) {
    GameObject* unit = Child(data.name.c_str(), root);
    // The scale applies to the children too: at scale 2, a body box 1 wide stands 2 wide in the
    // world.
    unit->transform().SetLocalScale({data.scale, data.scale, data.scale});
    // AddCharacter returns null for a class without a factory, and the component is used straight
    // away, so each entry's class must be one for which HasCharacter is true.
    BaseCharacter* character = UnitTemplateBuilder::AddCharacter(*unit, data.unitClass);
    character->animationStance = data.stances;
    character->animationStanceAoe = data.aoeStances;
    character->materials = materials;
    character->IsBossUnit = data.isBossUnit;
    // Kinematic, so forces do not push the unit about; the capsule is a trigger, which reports
    // overlaps without blocking.
    unit->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* capsule = unit->AddComponent<engine::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = set.capsuleRadius;
    unit->AddComponent<engine::NavMeshAgent>();

    GameObject* model = Child(UnitTemplateBuilder::kModel, unit);
    auto* animator = model->AddComponent<engine::Animator>();
    // A template's own animator wins over the set's shared one, so at least one of the two must be
    // present. Only the controller pointer is handed over, and templates using the same asset
    // share one controller.
    animator->SetController((data.animator ? data.animator : set.animator)->controller);
    model->AddComponent<AnimationEvent>();
    model->AddComponent<AnimationVFXTrigger>();
    auto* body = Child(UnitTemplateBuilder::kBody, model)->AddComponent<engine::SkinnedMeshRenderer>();
    // Materials are optional here; without them the body is built with no material assigned.
    if (materials) body->SetSharedMaterial(materials->allyAlive);
    // The stand-in look: a box of the capsule's width, labelled with the class initial.
    body->shape = engine::Renderer::Shape::Box;
    // A capsule radius of 0.5 gives a box 1 wide, 1.6 high and 1 deep.
    body->size = {2.0f * set.capsuleRadius, 1.6f, 2.0f * set.capsuleRadius};
    body->label = CharacterClasses::Name(data.unitClass).substr(0, 1);
    for (const auto& item : data.items) Child(item.c_str(), model)->AddComponent<engine::MeshRenderer>();
    BuildHand(data, model);
    // The area range exists only on this class; for any other the cast gives null and the
    // configured value is ignored.
    if (auto* grenadier = dynamic_cast<CharacterGrenadeThrower*>(character))
        grenadier->aoeRangeUnitConfig = data.aoeRangeUnitConfig;

    GameObject* shadow = Child(BaseCharacter::kShadow, unit);
    // Raised slightly so that the disc does not flicker against ground at the same height; the
    // quarter turn about x below lays it flat.
    shadow->transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
    shadow->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* shadowRenderer = shadow->AddComponent<engine::MeshRenderer>();
    shadowRenderer->shape = engine::Renderer::Shape::Disc;
    // The factor 2.4 against the body's 2.0 lets the shadow show around the box: 1.2 against 1.0
    // for a radius of 0.5.
    shadowRenderer->size = {2.4f * set.capsuleRadius, 2.4f * set.capsuleRadius, 0.0f};
    shadowRenderer->SetSharedMaterial(std::make_shared<engine::Material>("Shadow", 0, engine::Color(0, 0, 0, 0.35f)));
    HiddenEffect(BaseCharacter::kStartFx, unit);
    BuildCommon(unit);
    return character;
}

}  // namespace

namespace {

using Factory = BaseCharacter* (*)(GameObject&);
// Gives every component type the same function signature, so that the table can hold plain
// function pointers.
template <class T>
BaseCharacter* Make(GameObject& g) {
    return g.AddComponent<T>();
}
// The classes that have a unit component.
constexpr std::pair<CharacterClass, Factory> kFactories[] = {
    {CharacterClass::PunchMan, Make<CharacterPunchMan>},
    {CharacterClass::GiantTanker, Make<CharacterGiantTanker>},
    {CharacterClass::BatMan, Make<CharacterBatMan>},
    {CharacterClass::BossPunchMan, Make<BossPunchMan>},
    {CharacterClass::BossGiantTanker, Make<BossGiantTanker>},
    {CharacterClass::BossBatMan, Make<BossBatMan>},
    {CharacterClass::RockThrower, Make<CharacterRockThrower>},
    {CharacterClass::BossRockThrower, Make<BossRockThrower>},
    {CharacterClass::Archer, Make<CharacterArcher>},
    {CharacterClass::GrenadeThrower, Make<CharacterGrenadeThrower>},
    {CharacterClass::DoggyRunner, Make<CharacterDoggyRunner>},
    {CharacterClass::BossDoggyRunner, Make<BossDoggyRunner>},
};

// A linear search over the short table; null means that the class has no unit component.
Factory FactoryOf(CharacterClass unitClass) {
    for (const auto& [c, make] : kFactories)
        if (c == unitClass) return make;
    return nullptr;
}

}  // namespace

bool UnitTemplateBuilder::HasCharacter(CharacterClass unitClass) { return FactoryOf(unitClass) != nullptr; }

// Reports what the class needs by its attack; BuildHand does not consult it and creates the number
// given in the template data, so the two have to agree.
int UnitTemplateBuilder::ProjectilesNeeded(CharacterClass unitClass) {
    switch (unitClass) {
        case CharacterClass::Archer: return CharacterArcher::kVolleySize;
        case CharacterClass::RockThrower:
        case CharacterClass::BossRockThrower:
        case CharacterClass::GrenadeThrower: return 1;
        default: return 0;
    }
}

// For a class without a factory the object is left unchanged and the result is null.
BaseCharacter* UnitTemplateBuilder::AddCharacter(GameObject& object, CharacterClass unitClass) {
    Factory make = FactoryOf(unitClass);
    return make ? make(object) : nullptr;
}

std::vector<engine::Handle<BaseCharacter>> UnitTemplateBuilder::Build(
    const UnitTemplateSet& set, std::shared_ptr<CharacterMaterialsValue> materials, GameObject* parent) {
    GameObject* root = GameObject::Create(kRootName, parent);
    // Inactive: the templates never wake, so they take no part in physics, navigation or animation.
    root->SetActive(false);
    std::vector<engine::Handle<BaseCharacter>> templates;
    // The root is already inactive when the first component is added; deactivating it after this
    // loop would let components be added to active objects. Handle i belongs to set.templates[i],
    // and all the templates share the one materials object.
    for (const auto& data : set.templates) templates.emplace_back(BuildTemplate(set, data, materials, root));
    return templates;
}
