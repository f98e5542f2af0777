#pragma once
// A camera: looks along its object's forward (+z), up is the object's up; scale is not used.
// Screen points are pixels from the bottom-left corner of the screen (Screen.h), with z the depth
// in world units along the camera's forward. The view fills the whole screen; `aspect` is the
// screen's width / height unless set.
//
// Perspective: `fieldOfView` is the vertical angle in degrees. Orthographic: `orthographicSize` is
// half the view's height in world units.
#include <vector>

#include "engine/Component.h"
#include "engine/Ray.h"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera of an active object tagged "MainCamera", in creation order; null
    // when there is none.
    static Camera* main();
    // Enabled cameras of active objects, in creation order.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    // Sets a fixed aspect; ResetAspect follows the screen again.
    void SetAspect(float aspect);
    void ResetAspect() { m_Aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    // The ray from the near plane through the screen point (x, y; z is not used). Perspective rays
    // start on the near plane and point away from the camera's position; orthographic rays start on
    // the near plane and run along forward.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // The screen point (pixels) of a world point, z = its depth along forward. A point behind a
    // perspective camera gets a negative z (its x, y are mirrored, as the projection gives them).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at screen point (x, y) and depth z along forward.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // Viewport points: (0, 0) bottom-left to (1, 1) top-right, z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_Aspect = 0;  // 0: the screen's
};

}  // namespace engine
