/*
 * Works out the alpha and interactivity of an object from the enabled groups on it and its
 * ancestors, walking up from the object itself.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::isnan(alpha) ? 0.0f : (alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha));
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            a *= group->alpha();
            // Stops the climb only after this object's remaining groups have counted. Nested
            // alphas of 0.5 and 0.5 give 0.25.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
