/*
 * Checks how Camera maps between world and screen under both projections, and which camera counts
 * as the main one. The fixture fixes the resolution so that expected pixels can be worked out by
 * hand, and its helper builds cameras as components of new game objects. World points are
 * projected, mapped back and compared with the ray through the same pixel.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

using namespace engine;

namespace {
class CameraTest : public ::testing::Test {
protected:
    // Gives an aspect ratio of 2 and a screen centre at (500, 250).
    void SetUp() override { Screen::SetResolution(1000, 500); }
    // The resolution is set through static calls and would otherwise outlast the fixture.
    void TearDown() override { Screen::ResetForTests(); }

    Camera* Make(bool orthographic, Vector3 at, Vector3 euler, const char* tag = "MainCamera") {
        GameObject* g = GameObject::Create("camera");
        g->tag = tag;
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles(euler);
        auto* c = g->AddComponent<Camera>();
        c->orthographic = orthographic;
        return c;
    }
    // Removes the part of the offset that runs along the ray and measures the rest; direction must
    // have unit length. From the origin along +z, point (3, 4, 7) leaves (3, 4, 0), a distance of
    // 5. Points behind the origin are not told apart.
    static float DistanceToRay(const Ray& r, Vector3 p) {
        Vector3 d = p - r.origin;
        return (d - r.direction * Vector3::Dot(d, r.direction)).Magnitude();
    }

    Runtime rt;
};
}  // namespace

TEST_F(CameraTest, KnownPointsLandWhereTheProjectionPutsThem) {
    Camera* persp = Make(false, {0, 0, 0}, {0, 0, 0});
    persp->fieldOfView = 90;  // half height = depth; half width = 2 × depth at aspect 2
    Vector3 centre = persp->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 500, 1e-3f);
    EXPECT_NEAR(centre.y, 250, 1e-3f);
    EXPECT_NEAR(centre.z, 5, 1e-5f);
    // At depth 5 the view is 5 high and 10 wide on each side of the centre, so this point is the
    // top right corner.
    Vector3 corner = persp->WorldToScreenPoint({10, 5, 5});
    EXPECT_NEAR(corner.x, 1000, 1e-2f);
    EXPECT_NEAR(corner.y, 500, 1e-2f);
    Vector3 left = persp->WorldToScreenPoint({-10, 0, 5});
    EXPECT_NEAR(left.x, 0, 1e-2f);  // -x is left in a left-handed frame

    Camera* ortho = Make(true, {0, 0, 0}, {0, 0, 0}, "Untagged");
    // This is half the view height, so y = 5 reaches the top edge at any depth, and x = -10
    // reaches the left edge.
    ortho->orthographicSize = 5;
    Vector3 top = ortho->WorldToScreenPoint({0, 5, 40});
    EXPECT_NEAR(top.y, 500, 1e-3f);
    EXPECT_NEAR(top.z, 40, 1e-4f);
    EXPECT_NEAR(ortho->WorldToScreenPoint({-10, 0, 1}).x, 0, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripOnBothProjections) {
    const Vector3 points[] = {{0, 0, 0}, {3, 0, 2}, {-4, 1, 7}, {2.5f, -1, -3}};
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* cam = Make(orthographic, {1, 12, -10}, {50, 10, 0});
        cam->orthographicSize = 8;
        for (Vector3 p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            // The mapping back relies on z as the depth, so the point must lie in front of the
            // camera.
            ASSERT_GT(s.z, 0);
            Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            EXPECT_NEAR(back.z, p.z, 1e-3f);
            Ray r = cam->ScreenPointToRay(s);
            EXPECT_LT(DistanceToRay(r, p), 1e-3f);
            EXPECT_GT(Vector3::Dot(p - r.origin, r.direction), 0);  // ahead of the ray, not behind
            // The ray starts on the near plane, not at the camera's position.
            EXPECT_NEAR(Vector3::Dot(r.origin - cam->transform().position(), cam->transform().forward()),
                        cam->nearClipPlane, 1e-4f);
        }
        GameObject::Destroy(&cam->gameObject());
        rt.Step(0);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // Created first but not tagged, so creation order alone must not make it the main camera.
    Camera* other = Make(false, {}, {}, "Untagged");
    Camera* first = Make(false, {}, {});
    Camera* second = Make(false, {}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // The two are other and first: the tag does not matter here, while second is left out because
    // its object is inactive.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    (void)other;
}
