/*
 * Builds the road in code: the train, car and warning controllers, the templates and track points
 * they are given, and the trigger boxes over the two tracks. Build creates two roots, one for the
 * placed road objects and an inactive one for the templates, then fills each controller's fields
 * from them and returns the parts for the scene to wire up. Trains and road boxes sit on layers of
 * their own, which the predictor gets as bit masks and the collision matrix keeps apart.
 */
#include "scene/RoadPrefab.h"

#include <memory>
#include <string_view>

#include "battle/CarController.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/TrainController.h"
#include "battle/WarningController.h"
#include "engine/BoxCollider.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The lanes lie 0.5 to either side of the road's centre at z 6.2, between the tracks at 1.6 and
// 10.8.
constexpr float kCarLaneLeftZ = 6.7f;
constexpr float kCarLaneRightZ = 5.7f;
constexpr float kTrainWidth = 2.0f;
constexpr engine::Color kHeadColour{0.8f, 0.25f, 0.2f};
constexpr engine::Color kWagonColour{0.55f, 0.55f, 0.6f};
constexpr engine::Color kBlueWagonColour{0.2f, 0.4f, 0.85f};
constexpr engine::Color kGreenWagonColour{0.2f, 0.7f, 0.3f};

// The head test comes first, so the name decides for wagons only: "WagonBlue" turns blue, while
// "Wagon0" matches neither word and gets the plain wagon colour. Renaming a template can therefore
// change its colour.
engine::Color TrainColour(std::string_view name, bool isHead) {
    if (isHead) return kHeadColour;
    if (name.find("Blue") != std::string_view::npos) return kBlueWagonColour;
    if (name.find("Green") != std::string_view::npos) return kGreenWagonColour;
    return kWagonColour;
}
constexpr float kTrainHeight = 3.0f;

GameObject* Place(const char* name, GameObject* parent, Vector3 position) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(position);
    return g;
}

// A start mark whose first child stands at the track's end.
GameObject* Mark(const char* name, GameObject* parent, Vector3 end) {
    // The mark itself is not moved from its parent's origin; only the child is. The track's end
    // has to be read from the child, which must stay the first one.
    GameObject* mark = GameObject::Create(name, parent);
    Place("Start", mark, end);
    return mark;
}

// A piece of train: a box trigger of `length` along its local z, tagged "car", on the train layer.
GameObject* TrainPart(const char* name, GameObject* parent, float length, bool isHead) {
    GameObject* g = GameObject::Create(name, parent);
    g->tag = "car";
    g->layer = RoadPrefab::kTrainLayer;
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {kTrainWidth, kTrainHeight, length};
    // Raised by half the height so that the box stands on the ground: with height 3 it spans y 0
    // to 3 above the part's origin. Along z it reaches half the length both ways, so the origin is
    // the middle of the part, not its front.
    box->center = {0.0f, kTrainHeight * 0.5f, 0.0f};
    auto* look = g->AddComponent<engine::MeshRenderer>();
    look->shape = engine::Renderer::Shape::Box;
    look->size = box->size;
    look->label = isHead ? "T" : "";
    look->SetSharedMaterial(std::make_shared<engine::Material>(name, 0, TrainColour(name, isHead)));
    // Kinematic, so the head is moved by code and not by forces. Wagons get no body of their own.
    if (isHead) g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return g;
}

// A trigger strip along one track, centred at x -6, halfway between the track ends at -20 and 8.
void RoadBox(const char* name, GameObject* parent, float z) {
    GameObject* g = Place(name, parent, {(RoadPrefab::kLeftX + RoadPrefab::kRightX) * 0.5f, 0.0f, z});
    g->layer = RoadPrefab::kRoadBoxLayer;
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Three times the track length of 28 gives 84, so the box runs from x -48 to 36 and still
    // covers the track well beyond both ends. The depth of 1.5 spans z 0.85 to 2.35 on the right
    // track and 10.05 to 11.55 on the left.
    box->size = {3.0f * (RoadPrefab::kRightX - RoadPrefab::kLeftX), 1.0f, RoadPrefab::kRoadBoxDepth};
    box->center = {0.0f, 0.5f, 0.0f};
}

engine::Image* WarningSign() {
    GameObject* canvas = GameObject::Create("WarningCanvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* sign = GameObject::Create("WarningSign", canvas);
    auto* image = sign->AddComponent<engine::Image>();
    image->sprite = "train_warning";
    // The sign is display only and must not take pointer input from the interface beneath it.
    image->raycastTarget = false;
    engine::RectTransform& rect = engine::RectTransform::Of(*sign);
    // Both anchors sit in the canvas's lower left corner, so the sign's position counts from that
    // corner and its size stays 120 by 120 whatever the screen size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({120, 120});
    // Hidden from the start; it has to be activated before it shows.
    sign->SetActive(false);
    return image;
}

}  // namespace

// The road and template roots are created without a parent, so only the three controllers appear
// under `host` and in GameScene::ControllerNames. The predictor is the exception among the
// components: it goes under the road root.
RoadParts RoadPrefab::Build(GameObject* host, engine::Camera* camera) {
    RoadParts parts;
    parts.road = GameObject::Create("Road");
    parts.templates = GameObject::Create("RoadTemplates");
    // Switched off before any template is added, so none of them is ever active in the scene. An
    // instance needs a place outside this root to become active.
    parts.templates->SetActive(false);
    GameObject* t = parts.templates;

    auto* trains = GameObject::Create("TrainController", host)->AddComponent<Quenzo::TrainController>();
    trains->m_Car1 = Mark("TrainRight", parts.road, {kRightX, 0.0f, kRightTrackZ});
    trains->m_Car2 = Mark("TrainLeft", parts.road, {kLeftX, 0.0f, kLeftTrackZ});
    // The list order follows the type numbers 0 to 3. Types 0 and 1 are 14 long and go with the
    // 12.4 wagons, types 2 and 3 are 18 long and go with the 16.6 ones.
    trains->m_ListTrainHeadObj = {TrainPart("TrainHead0", t, 14.0f, true), TrainPart("TrainHead1", t, 14.0f, true),
                                  TrainPart("TrainHead2", t, 18.0f, true), TrainPart("TrainHead3", t, 18.0f, true)};
    trains->m_ListTrainWagonObj = {TrainPart("Wagon0", t, 12.4f, false), TrainPart("Wagon1", t, 12.4f, false)};
    trains->m_BlueTransWagon = TrainPart("WagonBlue", t, 16.6f, false);
    trains->m_GreenTransWagon = TrainPart("WagonGreen", t, 16.6f, false);
    parts.trains = trains;

    auto* cars = GameObject::Create("CarController", host)->AddComponent<Quenzo::CarController>();
    cars->m_Car1 = Mark("CarRight", parts.road, {kRightX, 0.0f, kCarLaneRightZ});
    cars->m_Car2 = Mark("CarLeft", parts.road, {kLeftX, 0.0f, kCarLaneLeftZ});
    // The fourth letter of the name picks the colour below: 'R' in "CarRed" gives red, anything
    // else yellow. A further car name would need its own case there.
    for (const char* name : {"CarRed", "CarYellow"}) {
        GameObject* car = GameObject::Create(name, t);
        auto* look = car->AddComponent<engine::MeshRenderer>();
        look->shape = engine::Renderer::Shape::Box;
        look->size = {1.8f, 1.4f, 4.0f};
        look->SetSharedMaterial(std::make_shared<engine::Material>(
            name, 0, name[3] == 'R' ? engine::Color(0.85f, 0.15f, 0.15f) : engine::Color(0.95f, 0.8f, 0.1f)));
        cars->m_ListCars.emplace_back(car);
    }
    parts.cars = cars;

    auto* warning = GameObject::Create("WarningController", host)->AddComponent<Quenzo::WarningController>();
    warning->subWay1 = Place("SubWay1", parts.road, {kLeftX, 0.0f, kRightTrackZ});
    warning->subWay2 = Place("SubWay2", parts.road, {kRightX, 0.0f, kRightTrackZ});
    warning->uiCam = camera;
    warning->warningImg = WarningSign();
    parts.warning = warning;

    RoadBox("RoadBoxRight", parts.road, kRightTrackZ);
    RoadBox("RoadBoxLeft", parts.road, kLeftTrackZ);
    GameObject* center = Place("RoadCenter", parts.road, {(kLeftX + kRightX) * 0.5f, 0.0f, kRoadCenterZ});
    auto* predictor = GameObject::Create("RoadBoxPredictor", parts.road)->AddComponent<RoadBoxPredictor>();
    predictor->centerT = center;
    // The predictor takes masks, not layer numbers: layer 9 becomes 512 here and layer 8 becomes
    // 256 on the next line.
    predictor->boxLayer = 1 << kRoadBoxLayer;
    predictor->trainLayer = 1 << kTrainLayer;
    predictor->unitRadius = kUnitRadius;
    parts.predictor = predictor;

    // Trains pass over the road boxes and each other's tracks without trigger messages.
    engine::Physics::IgnoreLayerCollision(kTrainLayer, kRoadBoxLayer);
    engine::Physics::IgnoreLayerCollision(kTrainLayer, kTrainLayer);
    return parts;
}

engine::Camera* RoadPrefab::BuildOverviewCamera() {
    GameObject* cam = GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    // Centred over the road at x -6, z 6.2. With a half-height of 12 the view covers z -5.8 to
    // 18.2, which takes in both tracks. The projection is orthographic, so the height of 30 does
    // not affect the scale.
    cam->transform().SetPosition({(kLeftX + kRightX) * 0.5f, 30.0f, kRoadCenterZ});
    cam->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12.0f;
    return camera;
}
