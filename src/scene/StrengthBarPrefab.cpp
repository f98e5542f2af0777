/*
 * Assembles a strength bar from plain objects: two end marks, two coloured sprites and an arrow,
 * all under one root that carries the StrengthBar component. The component is added after its
 * children exist, gets its references, and is drawn once before it is returned.
 */
#include "scene/StrengthBarPrefab.h"

#include "battle/StrengthBar.h"
#include "engine/SpriteRenderer.h"

StrengthBar* StrengthBarPrefab::Build(const char* name, engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* root = GameObject::Create(name, parent);
    GameObject* left = GameObject::Create("Left", root);
    left->transform().SetLocalPosition({kLeftX, 0, 0});
    // Mirrors the left end about the root; the component is handed only the left one.
    GameObject::Create("Right", root)->transform().SetLocalPosition({-kLeftX, 0, 0});
    GameObject* orange = GameObject::Create("OrangeBar", root);
    GameObject* red = GameObject::Create("RedBar", root);
    GameObject* arrow = GameObject::Create("Arrow", root);
    GameObject::Create("ArrowSprite", arrow)->AddComponent<engine::SpriteRenderer>()->sprite = "strength_arrow";

    auto* bar = root->AddComponent<StrengthBar>();
    bar->arrow = arrow;
    bar->transformLeft = left;
    bar->barSpeed = kBarSpeed;
    bar->orangeBar = orange->AddComponent<engine::SpriteRenderer>();
    bar->redBar = red->AddComponent<engine::SpriteRenderer>();
    bar->orangeBar->sprite = "strength_orange";
    bar->redBar->sprite = "strength_red";
    // Has to come after the fields are filled, and gives the bar a defined look from a default
    // configuration before any battle value arrives.
    bar->UpdateStrengthBarVisualByValue(StrengthBar::StrengthBarConfig{});
    return bar;
}
