#pragma once
// The road between the two boards as the scene places it (world units; the player's board lies
// toward -z, the enemy's toward +z):
// - two rail tracks from x -20 to 8: the right (player's) track at z 1.6, the left (enemy's) at
//   z 10.8, each under a road box 1.5 deep on the road-box layer; two car lanes at z 5.7 and 6.7;
//   the road's centre at z 6.2;
// - trains: four head templates (types 0 and 1 pull the two wagon templates, type 2 a blue and
//   type 3 a green wagon), each a box trigger tagged "car" on the train layer, heads with a
//   kinematic rigid body; two car templates without the tag (scenery);
// - the train warning's sign on its own screen-space canvas, its track points on the right track;
// - the road-box predictor (unitRadius 0.4);
// - the layer matrix: trains trigger nothing on the road-box layer or on their own layer.
// The train, car and warning controllers go under the controller host; the battle controller
// registers the predictor (RoadBoxPredictorRef) when it wakes.
#include "engine/Camera.h"
#include "engine/GameObject.h"

class RoadBoxPredictor;
namespace Quenzo {
class TrainController;
class CarController;
class WarningController;
}  // namespace Quenzo

struct RoadParts {
    engine::GameObject* road = nullptr;       // root of the road objects
    engine::GameObject* templates = nullptr;  // inactive root of the heads, wagons and cars
    Quenzo::TrainController* trains = nullptr;
    Quenzo::CarController* cars = nullptr;
    Quenzo::WarningController* warning = nullptr;
    RoadBoxPredictor* predictor = nullptr;
};

class RoadPrefab {
public:
    static constexpr int kTrainLayer = 8;
    static constexpr int kRoadBoxLayer = 9;
    static constexpr float kLeftX = -20.0f;
    static constexpr float kRightX = 8.0f;
    static constexpr float kRightTrackZ = 1.6f;
    static constexpr float kLeftTrackZ = 10.8f;
    static constexpr float kRoadCenterZ = 6.2f;
    static constexpr float kRoadBoxDepth = 1.5f;
    static constexpr float kUnitRadius = 0.4f;

    // The controllers are created under `host` (train, car, warning, in this order); the warning
    // reads screen points through `camera`.
    static RoadParts Build(engine::GameObject* host, engine::Camera* camera);
    // A main camera (tagged "MainCamera") looking straight down on the road, orthographic, 12 units
    // half-height, for headless battles, tools and benchmarks.
    static engine::Camera* BuildOverviewCamera();
};
