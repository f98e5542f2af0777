/*
 * Converts points between world, viewport and screen space, and keeps the enabled cameras in a
 * shared list from which the main one is picked. Screen conversions only scale by the pixel size
 * and leave the geometry to the viewport ones, which work in the camera's local space from half
 * the view's height and the aspect. Rays start from the same conversion, taken at the near plane.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {
// Enabled cameras in creation order (they join in OnEnable, leave in OnDisable).
std::vector<Camera*>& Cameras() {
    // Never deleted, so a camera disabled during static destruction still finds a valid list.
    static std::vector<Camera*>* list = new std::vector<Camera*>();
    return *list;
}
bool ByCreation(const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Depths this close to the camera's plane are taken at this distance, so that the projection
// stays finite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (!c->IsDestroyRequested() && c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

void Camera::OnEnable() {
    auto& list = Cameras();
    // Searching by instance id puts a re-enabled camera back in its old place instead of at the
    // end, and a repeated enable adds no duplicate.
    auto it = std::lower_bound(list.begin(), list.end(), this, ByCreation);
    if (it == list.end() || *it != this) list.insert(it, this);
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

float Camera::aspect() const {
    if (m_Aspect > 0) return m_Aspect;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Zero, negative, infinite or NaN values store 0, which makes aspect() follow the screen.
void Camera::SetAspect(float a) { m_Aspect = (std::isfinite(a) && a > 0) ? a : 0; }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    float halfHeight;
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        float depth = local.z;
        // Keeps the sign, so points just behind the camera stay mirrored. The returned z is still
        // the unclamped depth.
        if (std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
        halfHeight = depth * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    }
    float halfWidth = halfHeight * aspect();
    float nx = halfWidth != 0 ? local.x / halfWidth : 0;
    float ny = halfHeight != 0 ? local.y / halfHeight : 0;
    // Maps -1..1 to 0..1. With a 60 degree view at depth 10, halfHeight is about 5.77, so a local
    // y of 5.77 gives ny 1 and viewport y 1.
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    // In perspective the view shrinks with z: at z = 0 every viewport point lands on the camera's
    // position.
    float halfHeight = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float halfWidth = halfHeight * aspect();
    Vector3 local{nx * halfWidth, ny * halfHeight, v.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(
        {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    Vector3 onNear = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

}  // namespace engine
