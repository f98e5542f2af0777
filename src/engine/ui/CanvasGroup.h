#pragma once
// Alpha, interactivity and pointer blocking for a whole UI subtree. Groups multiply down the tree
// until a group with ignoreParentGroups. A disabled group has no effect.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup>, public ICanvasRaycastFilter {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return m_Alpha; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetAlpha(float alpha);

    bool IsRaycastLocationValid(Vector2) const override { return blocksRaycasts; }

    // Product of the alphas of the groups that apply to `object`.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group that applies to `object` is not interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float m_Alpha = 1.0f;
};

}  // namespace engine
