/*
 * Places the circle and rectangle parents at one centre, hangs four corner points under the
 * rectangle, and hands both parents and the corner list to the controller.
 */
#include "battle/NeutralPaths.h"

#include "battle/GameController.h"

void NeutralPaths::Build(GameController& controller, engine::GameObject* parent) {
    engine::GameObject* circle = engine::GameObject::Create("NeutralCircle", parent);
    circle->transform().SetPosition(kCenter);
    engine::GameObject* rectangle = engine::GameObject::Create("NeutralRectangle", parent);
    rectangle->transform().SetPosition(kCenter);
    // Emptied first, so a repeated Build leaves four points in the order of corners instead of
    // adding to the earlier ones.
    controller.neutralRectanglePoints.clear();
    const engine::Vector3 corners[] = {
        {-kHalfX, 0.0f, -kHalfZ}, {-kHalfX, 0.0f, kHalfZ}, {kHalfX, 0.0f, kHalfZ}, {kHalfX, 0.0f, -kHalfZ}};
    for (const engine::Vector3& corner : corners) {
        engine::GameObject* point = engine::GameObject::Create("Corner", rectangle);
        point->transform().SetLocalPosition(corner);
        controller.neutralRectanglePoints.emplace_back(point);
    }
    controller.neutralCircleParent = circle;
    controller.neutralRectangleParent = rectangle;
}
