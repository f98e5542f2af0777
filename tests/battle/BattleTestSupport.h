#pragma once
// A fresh runtime on a manual clock with the battle scene (host, GameController, arena, unit
// templates) and every process-wide registry reset, per test; helpers that place units.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/BaseCharacterMelee.h"
#include "battle/BattleReset.h"
#include "battle/BattleScene.h"
#include "battle/CharacterEffects.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/GameController.h"
#include "core/RandomUtils.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/Time.h"

class BattleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Quenzo::ResetBattleStateForTests();
        engine::Log::SetConsoleEnabled(false);
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(11);
        RandomUtils::Seed(11);
        scene = BattleScene::Build();
        Frame();  // the host's start
    }
    void TearDown() override {
        runtime.reset();
        Quenzo::ResetBattleStateForTests();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime->Step(kFrame);
    }
    GameController& gc() { return *scene.controller.Get(); }

    // A unit at (x, 0, z), facing the other side, created as the game does.
    BaseCharacter* Add(bool ally, CharacterClass c, CharacterGroupTier t, float x, float z) {
        BaseCharacter* u = gc().AddUnit(ally, c, t, {x, 0.0f, z}, {0.0f, ally ? 0.0f : 180.0f, 0.0f},
                                        ally ? gc().allyGroup.Get() : gc().enemyGroup.front().Get());
        EXPECT_NE(u, nullptr);
        return u;
    }
    BaseCharacter* AddPunchMan(bool ally, float x, float z) {
        return Add(ally, CharacterClass::PunchMan, CharacterGroupTier::Tier1, x, z);
    }
    // A unit that fights now: targetable, fighting, its agent on (as after entering the battle area).
    static void Engage(BaseCharacter* u) {
        u->isActive = u->isCanTarget = u->isFighting = true;
        u->speedMultiply = u->baseSpeedMultiply = u->isEnemy ? 1.0f : 1.25f;
        if (u->navMeshAgent()) u->navMeshAgent()->SetEnabled(true);
    }
    // Every unit back to the pool and out of the lists.
    void RecycleAll() {
        for (const auto& h : gc().listUnit.items())
            if (BaseCharacter* u = h.Get()) {
                u->OnSetDestroy();
                engine::ObjectPool::Instance().Return(&u->gameObject());
            }
        gc().listUnit.Clear();
        gc().listAlly.Clear();
        gc().listEnemy.Clear();
    }
    static BaseCharacterMelee* Melee(BaseCharacter* u) { return dynamic_cast<BaseCharacterMelee*>(u); }

    std::unique_ptr<engine::Runtime> runtime;
    BattleScene scene;
};
