/*
 * Exercises TemplateHelper, which hands out copies of a template object from engine::ObjectPool.
 * SetUpTemplate fills the template's pool, Clone takes a free instance or makes a new one when
 * there is none, and Destroy deactivates the instance and puts it back. CloneTransform and
 * CloneRenderer also carry over the template's current placement or sprite.
 */
#include <gtest/gtest.h>

#include "core/TemplateHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Image.h"
#include "support/SceneFixture.h"

using engine::GameObject;

namespace {

// Cloneable lets a copied object carry this component with its value, so 7 on a clone shows it
// came from the template.
class Tag : public engine::Cloneable<Tag, engine::Component> {
public:
    int value = 0;
};

class TemplateHelperTest : public SceneFixture {
protected:
    GameObject* MakeTemplate() {
        GameObject* t = GameObject::Create("Template");
        t->AddComponent<Tag>()->value = 7;
        t->AddComponent<engine::Image>()->sprite = "coin_small";
        return t;
    }
};

TEST_F(TemplateHelperTest, NullTemplateOnlyLogsAndCreatesNothing) {
    engine::LogCapture log;
    TemplateHelper::SetUpTemplate(nullptr, 3);
    EXPECT_TRUE(log.Contains("null"));
    EXPECT_EQ(TemplateHelper::Clone(nullptr), nullptr);
    EXPECT_EQ(TemplateHelper::CloneTransform(nullptr), nullptr);
    EXPECT_EQ(TemplateHelper::CloneRenderer(nullptr), nullptr);
}

TEST_F(TemplateHelperTest, ClonesComeFromThePoolAndGoBackToIt) {
    GameObject* t = MakeTemplate();
    TemplateHelper::SetUpTemplate(t, 2);
    EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(t), 2u);

    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = TemplateHelper::Clone(t, parent);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, t);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(t), 1u);

    // Takes the second and last pooled instance and returns its Tag instead of the object.
    Tag* tag = TemplateHelper::Clone<Tag>(t);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->value, 7);
    // The pool is empty now: a further clone is a new instance.
    GameObject* c = TemplateHelper::Clone(t);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);

    TemplateHelper::Destroy(a);
    EXPECT_FALSE(a->activeSelf()) << "returned to its pool, not destroyed";
    EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(t), 1u);
    // One instance is free, so the next clone has to be that one.
    EXPECT_EQ(TemplateHelper::Clone(t), a) << "the returned instance is reused";
}

TEST_F(TemplateHelperTest, CloneTransformAndCloneRendererCopyFromTheTemplate) {
    GameObject* t = MakeTemplate();
    TemplateHelper::SetUpTemplate(t, 1);
    // Set after the pool was filled, so the waiting instance lacks this placement and it must be
    // copied when the clone is taken.
    t->transform().SetPosition({1, 2, 3});
    t->transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    t->GetComponent<engine::Image>()->sprite = "coin_big";  // changed after the pool was made

    GameObject* moved = TemplateHelper::CloneTransform(t);
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(moved->transform().position().x, 1);
    EXPECT_FLOAT_EQ(moved->transform().position().y, 2);
    EXPECT_FLOAT_EQ(moved->transform().position().z, 3);
    // The angle goes through a quaternion and back, which costs some precision.
    EXPECT_NEAR(moved->transform().eulerAngles().y, 90, 1e-3);

    GameObject* drawn = TemplateHelper::CloneRenderer(t);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetComponent<engine::Image>()->sprite, "coin_big");

    // A template without a sprite component is only cloned.
    GameObject* plain = GameObject::Create("Plain");
    // This template never went through SetUpTemplate, and it can be cloned all the same.
    EXPECT_NE(TemplateHelper::CloneRenderer(plain), nullptr);
}

}  // namespace
