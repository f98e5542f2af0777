/*
 * Reads the two template lists from an asset and turns them into particle system objects. The
 * ReadValue functions fill and check the plain data, and Build later makes one child object per
 * entry and gives the resulting handles to the effects.
 */
#include "battle/EffectTemplateSet.h"

#include "battle/CharacterEffects.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"

namespace {

using Templates = std::vector<engine::Handle<engine::ParticleSystem>>;

Templates MakeTemplates(const std::vector<std::optional<EffectTemplateData>>& list, engine::GameObject* root) {
    Templates out;
    for (const auto& entry : list) {
        // A null entry becomes an empty handle instead of being skipped, so that the later entries
        // keep their effect index.
        if (!entry) {
            out.emplace_back();
            continue;
        }
        auto* ps = engine::GameObject::Create(entry->name, root)->AddComponent<engine::ParticleSystem>();
        ps->duration = entry->duration;
        ps->loop = entry->loop;
        ps->playOnAwake = false;
        out.emplace_back(ps);
    }
    return out;
}

}  // namespace

void EffectTemplateSet::Build(CharacterEffects& effects, engine::GameObject* parent) const {
    engine::GameObject* root = engine::GameObject::Create(kRootName, parent);
    // Switched off before the templates are added, so they are inactive in the scene from the
    // start.
    root->SetActive(false);
    effects.particleSystemsTemplates = MakeTemplates(particleSystemsTemplates, root);
    effects.particleSystemsTemplates2 = MakeTemplates(particleSystemsTemplates2, root);
}

void ReadValue(const engine::AssetNode& node, EffectTemplateData& target) {
    // Read into a fresh value and assigned at the end, so old values of the target do not mix with
    // the defaults.
    EffectTemplateData next;
    node.Require("name", next.name);
    node["name"].Check(!next.name.empty(), "must not be empty");
    node.Read("duration", next.duration);
    if (node.Has("duration")) node["duration"].Check(next.duration > 0.0f, "must be greater than 0");
    node.Read("loop", next.loop);
    target = std::move(next);
}

void ReadValue(const engine::AssetNode& node, EffectTemplateSet& target) {
    EffectTemplateSet next;
    node.Require("particleSystemsTemplates", next.particleSystemsTemplates);
    node.Read("particleSystemsTemplates2", next.particleSystemsTemplates2);
    target = std::move(next);
}
