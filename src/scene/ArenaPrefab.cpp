/*
 * Builds the battle's surroundings in code: flat quads for ground, road and rails, two maps made
 * of boxes, and the main camera with its framing limits. The arena and the camera are created
 * without a parent, while the two controllers hang under the host passed in. Build returns the
 * components in ArenaParts.
 */
#include "scene/ArenaPrefab.h"

#include <memory>

#include "battle/CameraController.h"
#include "battle/MapController.h"
#include "battle/ScaleIpadController.h"
#include "engine/Renderer.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The quad is turned 90 degrees about x to lie flat, so its second size component, depth, runs
// along z.
engine::MeshRenderer* Flat(const char* name, GameObject* parent, Vector3 position, float width, float depth, Color colour) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->shape = engine::Renderer::Shape::GroundQuad;
    r->size = {width, depth, 0.0f};
    r->SetSharedMaterial(std::make_shared<engine::Material>(name, 0, colour));
    return r;
}

void Prop(GameObject* parent, Vector3 position, Vector3 size, Color colour) {
    GameObject* g = GameObject::Create("Prop", parent);
    g->transform().SetPosition(position);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->shape = engine::Renderer::Shape::Box;
    r->size = size;
    r->SetSharedMaterial(std::make_shared<engine::Material>("Prop", 0, colour));
}

// A map: scenery boxes left and right of the boards, every `step` along z.
GameObject* Map(const char* name, GameObject* parent, Vector3 size, Color colour, float step) {
    GameObject* map = GameObject::Create(name, parent);
    // step must be above zero or the loop never ends. With step 6 the left boxes stand at z -22,
    // -16 and so on to 32, the right ones half a step further, from -19 to 35.
    for (float z = -22.0f; z <= 34.0f; z += step) {
        Prop(map, {-16.0f, 0.0f, z}, size, colour);
        Prop(map, {6.0f, 0.0f, z + step * 0.5f}, size, colour);
    }
    return map;
}

}  // namespace

ArenaParts ArenaPrefab::Build(GameObject* host) {
    ArenaParts parts;
    GameObject* arena = GameObject::Create("Arena");
    // The window sorts by the depth of each object's centre: the ground lies far below everything
    // so that it is drawn first, and the road's strips do not overlap one another.
    Flat("Ground", arena, {-5.0f, -30.0f, 6.0f}, 300.0f, 300.0f, {0.42f, 0.62f, 0.35f});
    Flat("RoadSurface", arena, {-6.0f, -0.02f, 6.2f}, 60.0f, 7.0f, {0.32f, 0.32f, 0.35f});
    // The rails touch the road without overlapping it: the road covers z 2.7 to 9.7, the rails 0.5
    // to 2.7 and 9.7 to 11.9.
    for (float z : {1.6f, 10.8f}) Flat("Rail", arena, {-6.0f, -0.02f, z}, 60.0f, 2.2f, {0.45f, 0.38f, 0.3f});

    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({-5.0f, 23.0f, -28.0f});
    cameraObject->transform().SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
    parts.camera = cameraObject->AddComponent<engine::Camera>();
    parts.camera->orthographic = true;
    parts.camera->orthographicSize = 12.0f;
    parts.framing = cameraObject->AddComponent<CameraController>();
    parts.framing->mainCam = parts.camera;
    // In these three offsets z is -y / tan(50°), for example 23 / 1.19 = 19.3, so a camera there
    // looks straight at the point it is offset from. Another pitch needs other z values.
    parts.framing->mainCamOffsetZoomAlly = {0.0f, 23.0f, -19.3f};
    parts.framing->mainCamOffsetZoomAlly2 = {0.0f, 26.0f, -21.8f};
    parts.framing->mainCamOffset = {0.0f, 30.0f, -25.2f};
    parts.framing->minZoomAlly = 8.0f;
    parts.framing->minZoom = 12.0f;
    parts.framing->maxZoom = 30.0f;

    GameObject* maps = GameObject::Create("Maps", arena);
    // The inactive parent keeps both templates out of the scene; Map leaves the maps' own active
    // flag alone.
    maps->SetActive(false);
    parts.maps = GameObject::Create("MapController", host)->AddComponent<Quenzo::MapController>();
    parts.maps->maps.emplace_back(Map("MapPark", maps, {1.6f, 3.0f, 1.6f}, {0.2f, 0.45f, 0.2f}, 6.0f));
    parts.maps->maps.emplace_back(Map("MapStones", maps, {2.4f, 1.2f, 2.0f}, {0.6f, 0.55f, 0.5f}, 9.0f));

    parts.screenFit = GameObject::Create("ScaleIpadController", host)->AddComponent<Quenzo::ScaleIpadController>();
    return parts;
}
