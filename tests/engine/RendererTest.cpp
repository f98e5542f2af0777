/*
 * Checks that renderers share materials by pointer, also after cloning, and that a particle
 * system's life depends on its own state and on the systems below it. A Runtime is created before
 * any object in both tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

using namespace engine;

TEST(RendererTest, MaterialsAreSharedByIdentityAndClonesKeepThem) {
    Runtime rt;
    auto alive = std::make_shared<Material>("allyAlive", 1, Color(0, 0, 1));
    auto hurt = std::make_shared<Material>("allyHurt", 2, Color(1, 0, 0));
    GameObject* g = GameObject::Create("unit");
    auto* body = g->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(body->sharedMaterial(), nullptr);
    body->SetSharedMaterial(alive);
    body->SetSharedMaterial(hurt);  // replaces the first slot
    ASSERT_EQ(body->sharedMaterials().size(), 1u);
    EXPECT_EQ(body->sharedMaterial(), hurt);
    body->SetSharedMaterials({alive, hurt});
    GameObject* copy = GameObject::Instantiate(*g);
    auto* copied = copy->GetComponent<Renderer>();
    ASSERT_NE(copied, nullptr);
    // Comparing vectors of shared_ptr compares addresses, so equal-looking copies of the materials
    // would fail here.
    EXPECT_EQ(copied->sharedMaterials(), body->sharedMaterials());
    alive->color = Color::Green();  // one material, seen by both
    EXPECT_EQ(copied->sharedMaterial()->color, Color::Green());
}

TEST(RendererTest, ParticleSystemsAreAliveWhilePlayingOrPausedHereOrBelow) {
    Runtime rt;
    GameObject* root = GameObject::Create("fx");
    auto* top = root->AddComponent<ParticleSystem>();
    // The search for living systems must pass through this object and not end at it.
    GameObject* holder = GameObject::Create("holder", root);  // no system of its own
    auto* deep = GameObject::Create("sparks", holder)->AddComponent<ParticleSystem>();
    // Both start from stopped, so each later result has a single cause.
    top->Stop();
    deep->Stop();
    EXPECT_FALSE(top->IsAlive());
    deep->Play();
    EXPECT_TRUE(top->IsAlive());
    // Passing false leaves out the systems below, and the top one is stopped.
    EXPECT_FALSE(top->IsAlive(false));
    deep->Pause();
    EXPECT_TRUE(top->IsAlive());
    deep->Stop();
    top->loop = false;
    top->duration = 0.1f;
    top->Play();
    EXPECT_TRUE(top->IsAlive());
    // Steps 0.2 s, past the duration of 0.1 s.
    rt.StepFor(0.2f);
    EXPECT_FALSE(top->IsAlive());  // a system that does not loop dies when its time is over
}
