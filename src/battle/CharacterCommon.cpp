/*
 * Finds a unit's effect parts by name on waking, which a copy needs because its handles start
 * empty, and switches single parts on or off.
 */
#include "battle/CharacterCommon.h"

#include "battle/ChildParts.h"
#include "battle/EffectCoinSprite.h"
#include "battle/HeathBar.h"
#include "engine/GameObject.h"


void CharacterCommon::Awake() {
    engine::GameObject& root = gameObject();
    heathBar = ChildParts::Named<HeathBar>(root, kHeathBar);
    effectCoinSprite = ChildParts::Named<EffectCoinSprite>(root, kEffectCoinSprite);
    possibleMergeEffect = ChildParts::Named<engine::ParticleSystem>(root, kPossibleMergeEffect);
    indicateMergeEffect = ChildParts::Named<engine::ParticleSystem>(root, kIndicateMergeEffect);
    goldSplashEffect = ChildParts::Named<engine::ParticleSystem>(root, kGoldSplashEffect);
}

// Switches the object that carries the part, so other components on that object go with it.
void CharacterCommon::SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
