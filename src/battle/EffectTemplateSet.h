#pragma once
// The particle templates of the shared effects as a configuration asset: two lists by effect index
// (the second one holds the simpler systems that replace the first while `isSimpleBombEffect` is
// set), an entry being a system's name, duration and loop flag, or null for none. Build makes the
// template objects (under one inactive root, so they never play) and hands them to the effects.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class AssetNode;
}
class CharacterEffects;

struct EffectTemplateData {
    std::string name;
    float duration = 0.5f;
    bool loop = false;
};

class EffectTemplateSet {
public:
    static constexpr const char* kRootName = "EffectTemplates";

    std::vector<std::optional<EffectTemplateData>> particleSystemsTemplates;
    std::vector<std::optional<EffectTemplateData>> particleSystemsTemplates2;

    // The template objects under a new inactive root (itself under `parent`), set on `effects`.
    void Build(CharacterEffects& effects, engine::GameObject* parent = nullptr) const;
};

// Asset form: {"particleSystemsTemplates": [entry or null, ...], "particleSystemsTemplates2": [...]}
// with entry {"name", "duration", "loop"}; a name is required and not empty, a duration is positive.
void ReadValue(const engine::AssetNode& node, EffectTemplateData& target);
void ReadValue(const engine::AssetNode& node, EffectTemplateSet& target);
