/*
 * Decides whether a screen point hits a graphic: the rectangle is tested first, then the walk goes
 * from its own object up through the parents and asks the raycast filters on each. A single veto
 * ends it as a miss.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!rectTransform().ContainsScreenPoint(screenPoint)) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        bool stopAfterThis = false;
        for (auto& owned : g->components()) {
            Component* c = owned.get();
            if (c->IsDestroyRequested()) continue;
            // The remaining components of this object are still asked; only the parents above it
            // are left out.
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->overrideSorting) stopAfterThis = true;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (!group->enabled()) continue;
                if (ignoreParentGroups) continue;
                // Set before the group's own test, so this group still counts while later ones are
                // skipped. Filters that are not groups keep their veto.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
                if (!group->IsRaycastLocationValid(screenPoint)) return false;
                continue;
            }
            if (!c->enabled()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
        }
        if (stopAfterThis) break;
    }
    return true;
}

}  // namespace engine
