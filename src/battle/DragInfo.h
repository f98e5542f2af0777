#pragma once
// The tooltip that follows a dragged group: its tier as a row of stars, a level-up badge when the
// group would merge where it stands, and then the next star blinking. Tiers fill the row band by
// band: with L star images, tiers 1 to L fill stars in the first colours, L + 1 to 2L refill the
// row in the second band's colours, and so on for four bands.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "state/CharacterGroupTier.h"

namespace Quenzo {

class DragInfo : public engine::Component {
public:
    // Scene values: the badge, the star look sources (their sprite and colour are copied) and the
    // row of star images.
    engine::Handle<engine::GameObject> levelUpObj;
    engine::Handle<engine::Image> starActive, starNotActive, starLowTier, starLowTier15, starLowTier20;
    engine::Handle<engine::Image> starHighTier, starHighTierNew, starHighTier15, starHighTier20;
    std::vector<engine::Handle<engine::Image>> stars;

    void Show(engine::Vector3 worldPos, const engine::Camera* camera, bool isCanDrag, bool isLevelUp,
              CharacterGroupTier tier);
    // The screen point of worldPos + (1, 3, 0); then moved right in steps of 10 while the first
    // star's lower-left corner is left of the screen (at most screen width / 10 steps).
    void SetPosition(engine::Vector3 worldPos, const engine::Camera* camera);
    void SetStar(int star);
    // The star of the next tier blinks (one blink per tier; another tier's blink is stopped).
    void SetHintLevelUp(CharacterGroupTier tier);
    void Hide();

    bool isBlinking() const { return m_Tween.IsActive(); }
    int hintTierUp() const { return m_HintTierUp; }

private:
    engine::Canvas* Canvas();

    engine::Tween m_Tween;
    int m_HintTierUp = -1;
    engine::Handle<engine::Canvas> m_Canvas;
};

}  // namespace Quenzo
