// The road-box predictor on a small road: a 1.5-deep road box over each track, trains as boxes on
// the train layer, the road's centre at z 6.2; the enemy's track at z 10.8, the player's at 1.6.
#include "battle/RoadBoxPredictor.h"

#include <gtest/gtest.h>

#include <optional>

#include "battle/IRoadUnit.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kTrainLayer = 8;
constexpr int kBoxLayer = 9;
constexpr float kEnemyTrackZ = 10.8f;
constexpr float kAllyTrackZ = 1.6f;

class FakeUnit : public engine::Component, public IRoadUnit {
public:
    bool isEnemy = true;
    bool isSent = false;
    bool IsEnemyUnit() const override { return isEnemy; }
    bool IsSentToBattle() const override { return isSent; }
};

class RoadBoxPredictorTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        center = GameObject::Create("Center");
        center->transform().SetPosition({0, 0, 6.2f});
        for (float z : {kEnemyTrackZ, kAllyTrackZ}) Box("RoadBox", kBoxLayer, {0, 0, z}, {90, 1, 1.5f}, 0);
        predictor = GameObject::Create("Predictor")->AddComponent<RoadBoxPredictor>();
        predictor->centerT = center;
        predictor->boxLayer = 1 << kBoxLayer;
        predictor->trainLayer = 1 << kTrainLayer;
        predictor->unitRadius = 0.4f;
        unit = GameObject::Create("Unit")->AddComponent<FakeUnit>();
        predictor->SetUnit(unit);
    }
    GameObject* Box(const char* name, int layer, Vector3 at, Vector3 size, float yaw) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles({0, yaw, 0});
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = {0, size.y * 0.5f, 0};
        return g;
    }
    // A train head 14 long running along x on a track.
    void Train(float x, float trackZ) { Box("Train", kTrainLayer, {x, 0, trackZ}, {2, 3, 14}, 90); }

    GameObject* center = nullptr;
    RoadBoxPredictor* predictor = nullptr;
    FakeUnit* unit = nullptr;
};

// An enemy at z 14 heading -z reaches its track in about 0.5 s, while a left train (+x) covers
// about 9.4: a train standing about 9 to the left now meets it there.
TEST_F(RoadBoxPredictorTest, EnemyLaneTests) {
    struct Case {
        const char* name;
        std::optional<float> trainX;
        float centerZ;
        float radius;
        float timeMoveToCenter;
        bool hit;
    };
    const Case cases[] = {
        {"a train box in the lane", -10.0f, 6.2f, 0.4f, 1.5f, true},
        {"an empty lane", std::nullopt, 6.2f, 0.4f, 1.5f, false},
        {"a train already past the crossing", 12.0f, 6.2f, 0.4f, 1.5f, false},
        {"a train too far away to arrive", -40.0f, 6.2f, 0.4f, 1.5f, false},
        // Speed toward the road 0: the ray direction would be infinite.
        {"a unit on the centre line", 0.0f, 14.0f, 0.0f, 1.5f, false},
        // Speed toward the road infinite: the ray would look straight ahead and find the train.
        {"no time to reach the centre", 0.0f, 6.2f, 0.4f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh scene per case
        SetUp();
        unit->transform().SetPosition({0, 0, 14});
        center->transform().SetPosition({0, 0, c.centerZ});
        predictor->unitRadius = c.radius;
        predictor->timeMoveToCenter = c.timeMoveToCenter;
        if (c.trainX) Train(*c.trainX, kEnemyTrackZ);
        EXPECT_EQ(predictor->IsPredictHitTrain(false, true), c.hit);
        EXPECT_EQ(predictor->IsPredictHitTrain(false, false), c.hit);
    }
}

TEST_F(RoadBoxPredictorTest, AllyLooksAtItsOwnTrackAndTrainsFromTheRight) {
    unit->isEnemy = false;
    unit->transform().SetPosition({0, 0, -2});
    Train(10.0f, kAllyTrackZ);
    Train(-10.0f, kEnemyTrackZ);
    EXPECT_TRUE(predictor->IsPredictHitTrain(true, true));
    RoadBoxPredictorTest::TearDown();
    RoadBoxPredictorTest::SetUp();
    unit->isEnemy = false;
    unit->transform().SetPosition({0, 0, -2});
    Train(-10.0f, kAllyTrackZ);
    EXPECT_FALSE(predictor->IsPredictHitTrain(true, true)) << "a train on the left has passed";
}

TEST_F(RoadBoxPredictorTest, NoRoadAheadNoUnitNoHit) {
    Train(-10.0f, kEnemyTrackZ);
    unit->transform().SetPosition({0, 0, 14});
    predictor->boxLayer = 1 << 3;
    EXPECT_FALSE(predictor->IsPredictHitTrain(false, true)) << "the road box is on another layer";
    predictor->boxLayer = 1 << kBoxLayer;
    predictor->SetUnit(nullptr);
    EXPECT_FALSE(predictor->IsPredictHitTrain(false, true));
}

// Each frame the centre test runs for a unit not yet sent; once sent it is left as it was.
TEST_F(RoadBoxPredictorTest, FramesPredictForTheWaitingUnitOnly) {
    unit->transform().SetPosition({0, 0, 14});
    GameObject* train = Box("Train", kTrainLayer, {-10, 0, kEnemyTrackZ}, {2, 3, 14}, 90);
    Frame();
    EXPECT_TRUE(predictor->isPredictHit);
    unit->isSent = true;
    GameObject::Destroy(train);
    Frame();
    Frame();
    EXPECT_TRUE(predictor->isPredictHit);
    unit->isSent = false;
    Frame();
    EXPECT_FALSE(predictor->isPredictHit);
}

}  // namespace
