#pragma once
// The developer console's frame-rate counter: a smoothed frame time drawn at the top left of the
// screen as "{ms} ms ({fps} fps)", white with a one-pixel black outline, in a font of
// screen height x 2 / 100 pixels. It draws (through the immediate-mode GUI) while it is enabled.
#include <string>

#include "engine/Component.h"

namespace QuenzoModules {

class FrameRateCounter : public engine::Component {
public:
    // The smoothed unscaled frame time in seconds.
    float smoothedDeltaTime() const { return m_DeltaTime; }
    // The text drawn, e.g. "16.7 ms (60 fps)".
    std::string Text() const;
    int FontPixels() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();

    float m_DeltaTime = 0.0f;
    int m_DrawerId = 0;
};

}  // namespace QuenzoModules
