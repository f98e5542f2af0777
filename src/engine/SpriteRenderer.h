#pragma once
// A sprite drawn in the world at its object's transform, tinted by color. Headless runs keep the
// values only; the window front end may draw them.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    std::string sprite;  // sprite name; empty draws nothing
    Color color = Color::White();
};

}  // namespace engine
