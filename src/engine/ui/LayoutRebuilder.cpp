/*
 * Walks a UI subtree twice per axis, first collecting sizes and then applying them. Each component
 * call runs through Runtime::Guard, and both walks stop at an object that is inactive or being
 * destroyed, skipping everything below it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::LayoutRebuilder {
namespace {

bool Takes(const GameObject& g) { return !g.IsDestroyRequested() && g.activeSelf(); }

void CalculateInputs(GameObject& g, int axis) {
    if (!Takes(g)) return;
    // Children go first because a group's totals are built from theirs.
    for (Transform* child : g.transform().children()) CalculateInputs(child->gameObject(), axis);
    for (auto* group : g.GetComponents<LayoutGroup>())
        if (group->enabled()) Runtime::Guard("layout", [&] { group->CalculateLayoutInput(axis); });
}

void SetLayouts(GameObject& g, int axis) {
    if (!Takes(g)) return;
    // Fitters run before groups, so the groups place children in the already fitted rectangle.
    for (auto* fitter : g.GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) Runtime::Guard("layout", [&] { fitter->SetLayout(axis); });
    for (auto* group : g.GetComponents<LayoutGroup>())
        if (group->enabled()) Runtime::Guard("layout", [&] { group->SetLayout(axis); });
    for (Transform* child : g.transform().children()) SetLayouts(child->gameObject(), axis);
}

}  // namespace

void RebuildBelow(RectTransform& root) {
    GameObject& g = root.gameObject();
    // Checks the ancestors too; the walks below then need only activeSelf.
    if (!g.activeInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(g, axis);
        SetLayouts(g, axis);
    }
}

void ForceRebuildLayoutImmediate(RectTransform& root) { RebuildBelow(root); }

}  // namespace engine::LayoutRebuilder
