// The arena layout switcher: one city shown, and the battle's origins moved to the layout's poses
// in world space.
#include <gtest/gtest.h>

#include "battle/AbBattleArea.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Builds an arena with two cities and two spawn poses but a single train pose, so layout 1 is
// valid for some lists and past the end of another.
class AbBattleAreaTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* root = GameObject::Create("Arena");
        area = root->AddComponent<AbBattleArea>();
        // The layouts hang under a turned, shifted parent, the origins under another one.
        GameObject* layouts = GameObject::Create("Layouts", root);
        // With this shift and quarter turn a pose's local and world values differ, so copying
        // local values to an origin would fail the checks.
        layouts->transform().SetPosition({10, 0, 0});
        layouts->transform().SetEulerAngles({0, 90, 0});
        GameObject* origins = GameObject::Create("Origins", root);
        origins->transform().SetPosition({0, 0, -5});
        for (int i = 0; i < 2; ++i) {
            area->cities.push_back(GameObject::Create("City" + std::to_string(i), root));
            GameObject* pose = GameObject::Create("Spawn" + std::to_string(i), layouts);
            pose->transform().SetLocalPosition({static_cast<float>(i), 2, 3});
            // Layout 1 gets a 30 degree turn and a height scale of 2, which makes rotation and
            // scale distinguishable from the defaults.
            pose->transform().SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
            pose->transform().SetLocalScale({1, 1 + static_cast<float>(i), 1});
            area->spawns.push_back(pose);
        }
        area->spawnOrigin = GameObject::Create("SpawnOrigin", origins);
        area->trainOrigin = GameObject::Create("TrainOrigin", origins);
        // Left at its parent's origin, this pose lies at world (10, 0, 0), the point expected once
        // layout 0 is applied.
        area->trains.push_back(GameObject::Create("Train0", layouts));
    }
    AbBattleArea* area = nullptr;
};

TEST_F(AbBattleAreaTest, ALayoutShowsItsCityAndMovesTheOrigins) {
    area->SetAb(1);
    EXPECT_FALSE(area->cities[0]->activeSelf());
    EXPECT_TRUE(area->cities[1]->activeSelf());
    const auto& origin = area->spawnOrigin->transform();
    const auto& pose = area->spawns[1]->transform();
    // Position and rotation are compared in world space, with a tolerance because they pass
    // through two different parents.
    EXPECT_NEAR((origin.position() - pose.position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(origin.rotation(), pose.rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(origin.localScale(), (Vector3{1, 2, 1}));
    // The train list has no second layout: its origin stays.
    EXPECT_EQ(area->trainOrigin->transform().localPosition(), (Vector3{0, 0, 0}));

    // Going back to layout 0 must move the origins again, including the train origin that layout 1
    // left alone.
    area->SetAb(0);
    EXPECT_TRUE(area->cities[0]->activeSelf());
    EXPECT_FALSE(area->cities[1]->activeSelf());
    EXPECT_NEAR((origin.position() - area->spawns[0]->transform().position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((area->trainOrigin->transform().position() - Vector3{10, 0, 0}).Magnitude(), 0.0f, 1e-4f);

    // Indexes outside the lists, below or above, leave the origin where layout 0 put it, yet the
    // cities are still switched, so none stays shown.
    const Vector3 before = origin.position();
    area->SetAb(-1);
    area->SetAb(7);
    EXPECT_EQ(origin.position(), before);
    EXPECT_FALSE(area->cities[0]->activeSelf()) << "no city of layout 7";
}

}  // namespace
