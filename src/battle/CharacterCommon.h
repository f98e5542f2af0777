#pragma once
// The per-unit set of effect parts: the health bar, the rising gold number, and the merge and
// gold-splash effects. The parts are children of the unit, found by name when the set wakes (a
// copy of a unit template finds its own): "HeathBar", "EffectCoinSprite", "PossibleMergeEffect",
// "IndicateMergeEffect", "GoldSplashEffect", anywhere below the set's object.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

class HeathBar;
class EffectCoinSprite;

class CharacterCommon : public engine::Cloneable<CharacterCommon> {
public:
    static constexpr const char* kHeathBar = "HeathBar";
    static constexpr const char* kEffectCoinSprite = "EffectCoinSprite";
    static constexpr const char* kPossibleMergeEffect = "PossibleMergeEffect";
    static constexpr const char* kIndicateMergeEffect = "IndicateMergeEffect";
    static constexpr const char* kGoldSplashEffect = "GoldSplashEffect";

    engine::Handle<HeathBar> heathBar;
    engine::Handle<EffectCoinSprite> effectCoinSprite;
    engine::Handle<engine::ParticleSystem> possibleMergeEffect;
    engine::Handle<engine::ParticleSystem> indicateMergeEffect;
    engine::Handle<engine::ParticleSystem> goldSplashEffect;

    void Awake() override;

    CharacterCommon() = default;
    CharacterCommon(const CharacterCommon& other) : Cloneable(other) {}  // finds its own parts

    // Shows or hides the object of an effect part (nothing when it is absent).
    static void SetShown(engine::Component* part, bool shown);
};
