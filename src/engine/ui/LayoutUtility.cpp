/*
 * Answers size queries for one object by trying sources in order: an enabled LayoutElement with a
 * value set, then the first enabled layout group, then zero. The preferred size also takes text
 * into account and is never below the minimum. Group totals are read as last stored, so children
 * must be calculated before their parent asks.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::LayoutUtility {
namespace {
LayoutElement* Element(const RectTransform& rect) {
    auto* e = rect.gameObject().GetComponent<LayoutElement>();
    return (e && e->enabled()) ? e : nullptr;
}
LayoutGroup* Group(const RectTransform& rect) {
    for (auto* g : rect.gameObject().GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}
Text* TextOf(const RectTransform& rect) {
    auto* t = rect.gameObject().GetComponent<Text>();
    return (t && t->enabled()) ? t : nullptr;
}
}  // namespace

bool IgnoresLayout(const RectTransform& rect) {
    LayoutElement* e = Element(rect);
    return e && e->ignoreLayout;
}

float GetMinSize(const RectTransform& rect, int axis) {
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real override; only a negative value falls through to the group.
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = Group(rect)) return g->minSize(axis);
    return 0.0f;
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // The minimum wins: preferred 50 with minimum 80 gives 80.
        if (v >= 0) return std::max(v, min);
    }
    float base = 0.0f;
    if (LayoutGroup* g = Group(rect)) base = std::max(base, g->preferredSize(axis));
    // An object with both a group and a text takes the larger of the two.
    if (Text* t = TextOf(rect)) base = std::max(base, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    return std::max(base, min);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    // Negative group totals are raised to zero, so they cannot take space from siblings.
    if (LayoutGroup* g = Group(rect)) return std::max(0.0f, g->flexibleSize(axis));
    return 0.0f;
}

}  // namespace engine::LayoutUtility
