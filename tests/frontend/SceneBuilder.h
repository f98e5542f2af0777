#pragma once
// Small engine scenes for the window's tests: a camera, stand-in renderers, UI rectangles.
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

// The main camera at `position`, turned by Euler angles.
inline engine::Camera* MainCamera(engine::Vector3 position, engine::Vector3 euler) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<engine::Camera>();
}

// A box stands upright; a flat shape is laid on the ground as a quad is (turned 90 degrees about x),
// so its size (x, y) covers the ground's x and z.
inline engine::MeshRenderer* Shape(engine::Renderer::Shape shape, engine::Vector3 position, engine::Vector3 size,
                                   engine::Color color, std::string label = {}) {
    engine::GameObject* go = engine::GameObject::Create(label.empty() ? "Shape" : label);
    go->transform().SetPosition(position);
    if (shape != engine::Renderer::Shape::Box) go->transform().SetEulerAngles({90, 0, 0});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->label = std::move(label);
    r->SetSharedMaterial(std::make_shared<engine::Material>("placeholder", 1, color));
    return r;
}

inline engine::Canvas* RootCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// A rectangle centred on its parent's centre plus `offset`, in canvas units.
inline engine::GameObject* Rect(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size,
                                const std::string& name = "Rect") {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform& r = engine::RectTransform::Of(*go);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(offset);
    return go;
}

inline engine::Image* Image(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size,
                            engine::Color color, const std::string& sprite = {}) {
    engine::GameObject* go = Rect(parent, offset, size, "Image");
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

inline engine::Text* Label(engine::GameObject* parent, const std::string& text, int fontSize,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::GameObject* go = engine::GameObject::Create("Text", parent);
    engine::RectTransform::Of(*go).Stretch();
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    return t;
}

}  // namespace scenes
