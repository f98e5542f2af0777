#pragma once
// A renderer of a sprite drawn in the world at its object's transform, tinted by color. Headless
// runs keep the values only; the window front end may draw them.
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    std::string sprite;  // sprite name; empty draws nothing
    Color color = Color::White();
};

}  // namespace engine
