#pragma once
// Sets the scale factor of the root canvas on its object from the screen size.
//
// ScaleWithScreenSize with MatchWidthOrHeight: the scale is 2 ^ lerp(log2(W / refW), log2(H / refH),
// matchWidthOrHeight), so 0 matches the reference width and 1 the reference height. Expand takes the
// smaller of the two ratios, Shrink the larger. ConstantPixelSize uses scaleFactor; ConstantPhysicalSize
// uses the screen's dots per inch (fallbackScreenDPI when unknown) over defaultSpriteDPI.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The factor for a screen of the given size; always a positive finite number (1 when the
    // settings give none).
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
