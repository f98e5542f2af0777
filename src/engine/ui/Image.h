#pragma once
// A sprite drawn in the rectangle, tinted by color; Filled images show fillAmount of it.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // sprite name; empty draws a plain rectangle of the color
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float m_FillAmount = 1.0f;
};

}  // namespace engine
