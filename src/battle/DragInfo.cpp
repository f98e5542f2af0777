/*
 * Shows a tooltip beside a world position, with a row of stars for a unit's tier and a pulsing
 * star as the level-up hint. The same stars serve four tier bands, each as long as the row, told
 * apart by colours taken from reference images. Show places the tooltip, paints the row and then
 * starts or stops the hint, in that order because painting would overwrite the hint's starting
 * colour.
 */
#include "battle/DragInfo.h"

#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Quenzo {
namespace {

engine::Color ColorOf(const engine::Handle<engine::Image>& image) {
    const engine::Image* i = image.Get();
    return i ? i->color : engine::Color::White();
}

std::string SpriteOf(const engine::Handle<engine::Image>& image) {
    const engine::Image* i = image.Get();
    return i ? i->sprite : std::string();
}

void Paint(const engine::Handle<engine::Image>& star, const std::string& sprite, engine::Color color) {
    if (engine::Image* i = star.Get()) {
        i->sprite = sprite;
        i->color = color;
    }
}

}  // namespace

engine::Canvas* DragInfo::Canvas() {
    // The parent canvas is looked up until one is found, then reused.
    if (!m_Canvas) m_Canvas = gameObject().GetComponentInParent<engine::Canvas>();
    return m_Canvas.Get();
}

void DragInfo::Show(engine::Vector3 worldPos, const engine::Camera* camera, bool isCanDrag, bool isLevelUp,
                    CharacterGroupTier tier) {
    // A false isCanDrag only turns the canvas off; position, stars and hint are still updated.
    if (engine::Canvas* canvas = Canvas()) canvas->SetEnabled(isCanDrag);
    if (engine::GameObject* badge = levelUpObj.Get()) badge->SetActive(isLevelUp);
    SetPosition(worldPos, camera);
    SetStar(static_cast<int>(tier) + 1);
    if (isLevelUp)
        SetHintLevelUp(tier);
    else
        m_Tween.Kill();
}

void DragInfo::SetPosition(engine::Vector3 worldPos, const engine::Camera* camera) {
    // Without a camera the tooltip keeps its last position.
    if (!camera) return;
    engine::Vector3 screen = camera->WorldToScreenPoint(worldPos + engine::Vector3(1, 3, 0));
    screen.z = 0;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rect.SetPosition(screen);
    const engine::Image* first = stars.empty() ? nullptr : stars.front().Get();
    if (!first) return;
    // Bounded, so that a star that does not move with the tooltip cannot hold the frame.
    const int maxSteps = engine::Screen::width() / 10;
    const engine::RectTransform& star = engine::RectTransform::Of(first->gameObject());
    // Moves right in steps of 10 until the first star's corner is no longer left of the screen:
    // from -25, three steps bring it to 5.
    for (int step = 0; step < maxSteps && star.GetWorldCorners()[0].x < 0; ++step) {
        screen.x += 10;
        rect.SetPosition(screen);
    }
}

void DragInfo::SetStar(int star) {
    const int count = static_cast<int>(stars.size());
    for (const auto& s : stars) Paint(s, SpriteOf(starNotActive), ColorOf(starNotActive));
    int start = 0;
    engine::Color filled, empty;
    std::string filledSprite = SpriteOf(starActive);
    if (star <= count) {
        filled = ColorOf(starActive);
        empty = ColorOf(starNotActive);
        filledSprite = SpriteOf(starNotActive);
    } else if (star <= 2 * count) {
        start = count;
        filled = ColorOf(starHighTierNew);
        empty = ColorOf(starLowTier);
    } else if (star <= 3 * count) {
        start = 2 * count;
        filled = ColorOf(starHighTier15);
        empty = ColorOf(starLowTier15);
    } else {
        start = 3 * count;
        filled = ColorOf(starHighTier20);
        empty = ColorOf(starLowTier20);
    }
    for (int i = 0; i < count; ++i) {
        if (i < star - start)
            Paint(stars[static_cast<std::size_t>(i)], filledSprite, filled);
        else
            Paint(stars[static_cast<std::size_t>(i)], SpriteOf(starActive), empty);
    }
}

void DragInfo::SetHintLevelUp(CharacterGroupTier tier) {
    const int tierIndex = static_cast<int>(tier);
    if (m_Tween.IsActive()) {
        // Repeated calls for the same tier let the pulse run on instead of restarting it.
        if (m_HintTierUp == tierIndex) return;
        m_Tween.Kill();
    }
    m_HintTierUp = tierIndex;
    const int count = static_cast<int>(stars.size());
    // The zero-based position of the next star, hence `<` here where SetStar has `<=`. With five
    // stars and tier value 4, SetStar shows the first band full, while t is 5 and the hint falls
    // on star 0 of the second band.
    const int t = tierIndex + 1;
    int start = 3 * count;
    engine::Color low = ColorOf(starLowTier20), high = ColorOf(starHighTier20);
    if (t < count) {
        start = 0;
        low = ColorOf(starNotActive);
        high = ColorOf(starActive);
    } else if (t < 2 * count) {
        start = count;
        low = ColorOf(starLowTier);
        high = ColorOf(starHighTierNew);
    } else if (t < 3 * count) {
        start = 2 * count;
        low = ColorOf(starLowTier15);
        high = ColorOf(starHighTier15);
    }
    const int index = t - start;
    // Past the last band, or with no stars, there is nothing to pulse: with five stars, tier value
    // 19 gives index 5.
    if (index < 0 || index >= count) return;
    engine::Handle<engine::Image> star = stars[static_cast<std::size_t>(index)];
    Paint(star, SpriteOf(starActive), low);
    // Loops without end between the empty and filled colours, a quarter second each way, until it
    // is killed.
    m_Tween = engine::Tweens::To(
                  [star] { return star ? star->color : engine::Color(); },
                  [star](engine::Color c) {
                      if (engine::Image* i = star.Get()) i->color = c;
                  },
                  high, 0.25f)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetTarget(star.Get());
}

void DragInfo::Hide() {
    // The hint tween is not touched here; a later Show without a level-up ends it.
    if (engine::Canvas* canvas = Canvas()) canvas->SetEnabled(false);
}

}  // namespace Quenzo
