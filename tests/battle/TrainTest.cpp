// A train head's "became visible": its box entering the main camera's view, once per entry.
#include "battle/Train.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TrainTest : public SceneFixture {
protected:
    // An orthographic main camera looking down on x -6.75..6.75, z -12..12 (1080 x 1920 screen).
    engine::Camera* MakeCamera(bool orthographic = true) {
        GameObject* g = GameObject::Create("MainCamera");
        g->tag = "MainCamera";
        g->transform().SetPosition({0, 30, 0});
        g->transform().SetEulerAngles({90, 0, 0});
        auto* cam = g->AddComponent<engine::Camera>();
        cam->orthographic = orthographic;
        cam->orthographicSize = 12.0f;
        return cam;
    }
    // A head 14 long along its local z, turned to run along x.
    engine::BoxCollider* MakeHead(Vector3 position) {
        GameObject* g = GameObject::Create("Head");
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles({0, -90, 0});
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = {2, 3, 14};
        box->center = {0, 1.5f, 0};
        return box;
    }
};

TEST_F(TrainTest, BoxIsInViewWhenAnyPartOfItIs) {
    engine::Camera* cam = MakeCamera();
    struct Case {
        Vector3 at;
        bool inView;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},        // in the middle
        {{13.5f, 0, 0}, true},    // its rear end (6.5) reaches into the view's edge (6.75)
        {{13.9f, 0, 0}, false},   // just outside on the right
        {{-13.9f, 0, 0}, false},  // and on the left
        {{0, 0, 12.9f}, true},    // its side (z 11.9 to 13.9) overlaps the top edge
        {{0, 0, 13.1f}, false},   // beyond the top
        {{0, 40, 0}, false},      // behind the camera
    };
    for (const Case& c : cases) {
        engine::BoxCollider* box = MakeHead(c.at);
        EXPECT_EQ(Train::IsInView(*cam, *box), c.inView) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    engine::Camera* perspective = MakeCamera(false);
    EXPECT_TRUE(Train::IsInView(*perspective, *MakeHead({0, 0, 0})));
    EXPECT_FALSE(Train::IsInView(*perspective, *MakeHead({0, 40, 0}))) << "wholly behind the camera";
}

TEST_F(TrainTest, BecameVisibleRunsOncePerEntryAndNotWhilePooled) {
    MakeCamera();
    engine::BoxCollider* box = MakeHead({20, 0, 0});
    auto* train = box->gameObject().AddComponent<Train>();
    int calls = 0;
    train->onBecameVisible = [&] { ++calls; };
    Frame();
    EXPECT_EQ(calls, 0);
    box->transform().SetPosition({0, 0, 0});
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    box->transform().SetPosition({-20, 0, 0});
    Frame();
    box->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(calls, 2);
    // Deactivated (returned to its pool) inside the view, then taken again there: a new entry.
    box->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(calls, 2);
    box->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(calls, 3);
}

TEST_F(TrainTest, NoMainCameraSeesNothing) {
    engine::BoxCollider* box = MakeHead({0, 0, 0});
    auto* train = box->gameObject().AddComponent<Train>();
    int calls = 0;
    train->onBecameVisible = [&] { ++calls; };
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(train->isVisible());
}

}  // namespace
