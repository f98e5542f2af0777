#pragma once
// A material: what a renderer draws with. Headless only its identity, id and colour matter; the
// window may draw the colour. Materials are shared: renderers hold them, assets own them.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class Material {
public:
    Material() = default;
    Material(std::string name, int id, Color color) : name(std::move(name)), id(id), color(color) {}

    std::string name;
    int id = 0;
    Color color = Color::White();
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
