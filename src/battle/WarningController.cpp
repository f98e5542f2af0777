/*
 * Keeps a blinking warning sign on the screen line through two track points. Waking fixes the
 * sign's scale and screen x, starting launches an endless fade, and each update works out only the
 * y. Showing and hiding switch the image's object on or off, apart from the positioning.
 */
#include "battle/WarningController.h"

#include <cmath>

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "state/Game.h"

namespace Quenzo {

void WarningController::LocateController() { Controllers::Add<WarningController>(this); }

void WarningController::BehaviourAwake() {
    if (engine::Image* image = warningImg.Get()) {
        rectWarning = &engine::RectTransform::Of(image->gameObject());
        // A screen 1080 wide gives 1.5, one 1440 wide gives 2.0.
        const float scale = static_cast<float>(engine::Screen::width()) / 1080.0f * 1.5f;
        image->transform().SetLocalScale(engine::Vector3::One() * scale);
    }
    // Measured once, so a later change of screen width does not move it. A width of 1080 gives
    // 972.
    xPos = 0.9f * static_cast<float>(engine::Screen::width());
}

void WarningController::BehaviourStart() {
    engine::Image* image = warningImg.Get();
    if (!image) return;
    // The tween loops without end, so its callbacks hold the image by handle and check it on each
    // use.
    engine::Handle<engine::Image> img(image);
    engine::Tweens::FadeColor([img] { return img ? img->color : engine::Color(); },
                              [img](engine::Color c) {
                                  if (img) img->color = c;
                              },
                              0.0f, kBlinkSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(image);
}

void WarningController::BehaviourUpdate(float) {
    engine::RectTransform* rect = rectWarning.Get();
    const engine::Camera* cam = uiCam.Get();
    if (!rect || !cam || !subWay1 || !subWay2) return;
    const engine::Vector3 p1 = cam->WorldToScreenPoint(subWay1->transform().position());
    const engine::Vector3 p2 = cam->WorldToScreenPoint(subWay2->transform().position());
    // The normal of the line: the direction from p1 to p2 turned by a right angle.
    engine::Vector2 n{p2.y - p1.y, p1.x - p2.x};
    const float length = n.Magnitude();
    // Written as a negated test so that a NaN length is turned away too, before the division.
    if (!(length > 0.0f)) return;
    n = n / length;
    if (n.y == 0.0f) return;
    // Solves n·(xPos, y) = n·p1 for y. With p1 (0, 100), p2 (100, 200) and xPos 972, the line is y
    // = x + 100, so y is 1072.
    const float y = (n.x * p1.x + n.y * p1.y - n.x * xPos) / n.y;
    if (!std::isfinite(y)) return;
    rect->SetAnchoredPosition({xPos, y});
}

void WarningController::ShowWarning(bool isShow) {
    engine::Image* image = warningImg.Get();
    if (!image) return;
    // The game flag can only hold the sign back; hiding works whatever its value.
    image->gameObject().SetActive(isShow && Pool::Get<Game>()->isHaveWarningTrain);
}

bool WarningController::IsWarningShown() const {
    const engine::Image* image = warningImg.Get();
    return image && image->gameObject().activeSelf();
}

void WarningController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == GameEvent::SPAWN_UNITS) ShowWarning(false);
}

}  // namespace Quenzo
