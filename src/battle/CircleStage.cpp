/*
 * Drives one stage circle by switching its look objects on and off, colouring their backgrounds
 * and playing a bounce. SetStage sets the base look and hides the boss and bonus looks, so
 * SetAsBossStage or SetAsBonusStage has to come after it. RebindFrom serves copied circles: it
 * finds each look again by its path of child positions. Looks that are unset are skipped.
 */
#include "battle/CircleStage.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeSelf(); }
float Width(const engine::Handle<engine::Image>& image) {
    return image ? engine::RectTransform::Of(image->gameObject()).rect().width : 0.0f;
}
}  // namespace

namespace {
// `target`'s path of sibling indices below `root`; false when it is not below it.
bool PathBelow(const engine::Transform* root, const engine::Transform* target, std::vector<int>& path) {
    // The indices are stored from the target upwards: for the second child of the root's first
    // child the path is 1, 0. The root itself gives an empty path and true.
    path.clear();
    for (const engine::Transform* t = target; t != root; t = t->parent()) {
        if (!t) return false;
        path.push_back(t->GetSiblingIndex());
    }
    return true;
}
template <class T>
void Rebind(engine::Handle<T>& handle, const engine::Handle<T>& from, const engine::Transform& stencilRoot,
            engine::Transform& ownRoot) {
    // Cleared first, so a look that is unset in the stencil, lies outside it or has no counterpart
    // here ends up null instead of pointing into another circle. It also means the stencil must be
    // a different circle, since `from` would otherwise be cleared too.
    handle = nullptr;
    if (!from) return;
    std::vector<int> path;
    if (!PathBelow(&stencilRoot, &from->transform(), path)) return;
    engine::Transform* t = &ownRoot;
    // Walks the path backwards, from root to target. Both hierarchies need the same child order;
    // an index beyond the children ends the walk with null.
    for (auto it = path.rbegin(); it != path.rend() && t; ++it) t = *it < t->childCount() ? t->GetChild(*it) : nullptr;
    if (!t) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        handle = &t->gameObject();
    else
        handle = t->gameObject().template GetComponent<T>();
}
}  // namespace

void CircleStage::RebindFrom(const CircleStage& stencil) {
    const engine::Transform& from = stencil.transform();
    engine::Transform& to = transform();
    Rebind(rect, stencil.rect, from, to);
    using Link = std::pair<engine::Handle<engine::GameObject>*, const engine::Handle<engine::GameObject>*>;
    // A handle added to the class must be listed here or below, or it is not rebound.
    const Link links[] = {{&m_DoneObj, &stencil.m_DoneObj}, {&m_UndoneObj, &stencil.m_UndoneObj},
                          {&m_CurrentObj, &stencil.m_CurrentObj}, {&m_Boss, &stencil.m_Boss},
                          {&m_Bonus, &stencil.m_Bonus}, {&m_BossIcon, &stencil.m_BossIcon},
                          {&m_BonusIcon, &stencil.m_BonusIcon}};
    for (const auto& [own, theirs] : links)
        Rebind(*own, *theirs, from, to);
    Rebind(m_BgDone, stencil.m_BgDone, from, to);
    Rebind(m_BgUndone, stencil.m_BgUndone, from, to);
    Rebind(m_BgCurrent, stencil.m_BgCurrent, from, to);
    Rebind(m_Stage, stencil.m_Stage, from, to);
}

void CircleStage::Init() {
    if (m_BgDone) m_BgDone->color = m_ColorDone;
    if (m_BgCurrent) m_BgCurrent->color = m_ColorDone;
    if (m_BgUndone) m_BgUndone->color = m_ColorUndone;
}

void CircleStage::SetStage(int stage, bool isCurrent, bool isDone) {
    // Restores the undone colour that Bounce replaces.
    Init();
    // Exactly one of the three looks is chosen, and current wins over done.
    Show(m_DoneObj, isDone && !isCurrent);
    Show(m_UndoneObj, !isDone && !isCurrent);
    Show(m_CurrentObj, isCurrent);
    if (m_Stage) {
        m_Stage->text = std::to_string(stage);
        m_Stage->gameObject().SetActive(true);
    }
    Show(m_Bonus, false);
    Show(m_Boss, false);
}

void CircleStage::SetAsBossStage(bool isCurrent) {
    // Only the undone look gives way; a done or current look set by SetStage stays on beside the
    // boss look.
    Show(m_UndoneObj, false);
    Show(m_Boss, true);
    Show(m_BossIcon, !isCurrent);
}

void CircleStage::SetAsBonusStage(bool isCurrent) {
    Show(m_UndoneObj, false);
    Show(m_Bonus, true);
    Show(m_BonusIcon, !isCurrent);
}

float CircleStage::GetSizeCurrent() {
    // A negative value means not measured yet. A missing image gives 0, which is kept as well, and
    // later resizing is not noticed.
    if (m_SizeCurrent < 0.0f) m_SizeCurrent = Width(m_BgCurrent);
    return m_SizeCurrent;
}

float CircleStage::GetSizeUndone() {
    if (m_SizeUndone < 0.0f) m_SizeUndone = Width(m_BgUndone);
    return m_SizeUndone;
}

void CircleStage::Bounce() {
    if (m_BgUndone) m_BgUndone->color = m_ColorDone;
    engine::GameObject* target = Shown(m_UndoneObj) ? m_UndoneObj.Get()
                                 : Shown(m_Boss)    ? m_Boss.Get()
                                 : Shown(m_Bonus)   ? m_Bonus.Get()
                                                    : m_UndoneObj.Get();
    if (!target) return;
    engine::Log::Info("Bounce " + target->name);
    engine::Transform& t = target->transform();
    // The jump to 1.5 is immediate; only the way back to 1 is animated.
    t.SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::Handle<engine::GameObject> h(target);
    // The tween may outlive the object, so both functions go through the handle.
    engine::Tweens::To([h] { return h ? h->transform().localScale() : engine::Vector3::One(); },
                       [h](engine::Vector3 s) {
                           if (h) h->transform().SetLocalScale(s);
                       },
                       engine::Vector3::One(), 1.0f);
}
