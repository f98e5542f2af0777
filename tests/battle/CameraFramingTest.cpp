// Screen fitting, the camera margin, the camera's framing by phase and target count, the vendor's
// traded slot, and the map drawn per level.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestSupport.h"
#include "battle/CameraController.h"
#include "battle/MapController.h"
#include "battle/ScaleIpadController.h"
#include "battle/SpawnController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "state/Game.h"
#include "state/GroupUnit.h"

namespace {

// Checks screen-shape fitting, the battle camera's framing and the placing of level maps against
// small scenes built in code. The framing tests share one path: Build sets the resolution, creates
// slot quads and a configured camera and wakes them, then a test sets a game state or target, runs
// a frame and reads the goal, zoom and target count back from the controller. Expected numbers
// follow from the targets' extent, widened by the screen margin and shifted by the phase's offset.
// The map tests use no camera; they place maps directly or through the level event and look at the
// current map.
struct ScreenCase {
    int width, height;
    float factor, offset, delta;
};

// Factor and offset run linearly in height / width between 4:3 (0.7, -110) and 16:9 (1, 0). For
// 1440x2160 the ratio 1.5 lies 0.375 of the way from 1.333 to 1.778, so the factor is 0.7 + 0.3 *
// 0.375 = 0.8125 and the offset -110 * 0.625 = -68.75. The row taller than 16:9 keeps 1 and 0 and
// has a larger margin instead.
const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f, 0.0f, 1.0f},       // 16:9
    {1536, 2048, 0.7f, -110.0f, 1.0f},    // 4:3
    {1440, 2160, 0.8125f, -68.75f, 1.0f}, // 3:2
    {1200, 1920, 0.88f, -44.0f, 1.0f},    // 16:10
    {1080, 2340, 1.0f, 0.0f, 1.98f},      // 19.5:9
    {900, 1200, 0.7f, -110.0f, 1.0f},     // wider than 4:3 reads as 4:3
};

TEST(ScreenFitTest, FactorOffsetAndMarginByScreenShape) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Both functions are static and take the size as arguments, so this test needs no scene
        // and leaves the global screen size alone.
        const auto fit = Quenzo::ScaleIpadController::FitFor(c.width, c.height);
        EXPECT_NEAR(fit.factor, c.factor, 1e-4f);
        EXPECT_NEAR(fit.offset, c.offset, 1e-4f);
        EXPECT_NEAR(CameraController::DeltaFor(c.width, c.height), c.delta, 1e-4f);
    }
}

class CameraFramingTest : public BattleTest {
protected:
    // The resolution is global state; without the reset a tall screen from one test would change
    // the margin in the next.
    void TearDown() override {
        engine::Screen::ResetForTests();
        BattleTest::TearDown();
    }

    // A camera with its framing, woken on a screen of width x height; the slot quads' parent has
    // `quads` children spread over x and z.
    void Build(int width, int height, int quads) {
        // The size has to be in place before EndLoad wakes the controller, which takes its margin
        // and the shifted ally offset from it at that point.
        engine::Screen::SetResolution(width, height);
        runtime->BeginLoad();
        spawn = engine::GameObject::Create("SpawnController")->AddComponent<Quenzo::SpawnController>();
        engine::GameObject* quadParent = engine::GameObject::Create("QuadGroups");
        spawn->spawnArea().quadGroupParent = quadParent;
        for (int i = 0; i < quads; ++i) {
            engine::GameObject* q = engine::GameObject::Create("Quad", quadParent);
            // Five quads to a row, two units apart, by remainder and integer division: quad 7 is
            // column 2, row 1 and stands at (-4, 0, -2).
            q->transform().SetPosition({-2.0f * static_cast<float>(i % 5), 0, -2.0f * static_cast<float>(i / 5)});
        }
        engine::GameObject* camObject = engine::GameObject::Create("MainCamera");
        camObject->transform().SetPosition({3, 20, -30});
        camera = camObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 7;
        framing = camObject->AddComponent<CameraController>();
        framing->mainCam = camera;
        // The three offsets differ in each component that the tests read, so a goal tells which
        // one was applied: y is 20, 25 or 30.
        framing->mainCamOffsetZoomAlly = {1, 20, -15};
        framing->mainCamOffsetZoomAlly2 = {2, 25, -18};
        framing->mainCamOffset = {3, 30, -20};
        // The pre-fight phase and the fight have separate lower zoom limits, 4 and 12, so a tiny
        // group of targets shows which limit was used.
        framing->minZoomAlly = 4;
        framing->minZoom = 12;
        framing->maxZoom = 30;
        framing->Bind(&gc(), spawn);
        runtime->EndLoad();
    }

    // Filled by Build and tied to that scene; a test that tears down and sets up again must call
    // Build before using them.
    Quenzo::SpawnController* spawn = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* framing = nullptr;
};

TEST_F(CameraFramingTest, AwakeKeepsThePoseAndMovesTheAllyOffsetOnTallScreens) {
    Build(1080, 2340, 4);
    EXPECT_EQ(framing->originalPosition(), engine::Vector3(3, 20, -30));
    EXPECT_EQ(framing->originalZoom(), 7.0f);
    EXPECT_NEAR(framing->delta(), 1.98f, 1e-4f);
    // The margin itself is subtracted from x, 1 - 1.98 = -0.98. On a 16:9 screen the offset stays
    // at 1, as the next test's goals show.
    EXPECT_NEAR(framing->mainCamOffsetZoomAlly.x, 1.0f - 1.98f, 1e-4f);
    EXPECT_EQ(framing->mainCamOffsetZoomAlly2.x, 2.0f) << "only the first pre-fight offset moves";
}

TEST_F(CameraFramingTest, BeforeAFightTheQuadsAreFramedWithTheOffsetByCount) {
    struct Case {
        int quads;
        float offsetX, offsetY;
    };
    bool first = true;
    // Counts 19 and 20 sit on either side of the switch: from 20 quads on, the second pre-fight
    // offset applies.
    for (const Case c : {Case{4, 1, 20}, Case{19, 1, 20}, Case{20, 2, 25}, Case{25, 2, 25}}) {
        SCOPED_TRACE(c.quads);
        // The test framework has already set up the first round; later rounds need a fresh scene,
        // or the quads of the previous count would still be there.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Build(1080, 1920, c.quads);
        gc().currentGameState = GameController::GameState::PrepareToFight;
        Frame();
        ASSERT_EQ(framing->lastTargetCount(), c.quads);
        // Quads at x 0..-8 (fewer columns below 5), z 0..-2 * rows, widened by delta 1.
        const int columns = std::min(c.quads, 5), rows = (c.quads + 4) / 5;
        // With 20 quads there are 5 columns and 4 rows: x -9..1 and z -7..1, so the zoom is the
        // width 10 and the goal's x is -4 + 2 = -2. With 4 quads x is -7..1, the zoom 8 and the
        // goal's x -3 + 1 = -2.
        const float minX = -2.0f * static_cast<float>(columns - 1) - 1, maxX = 1;
        const float minZ = -2.0f * static_cast<float>(rows - 1) - 1, maxZ = 1;
        EXPECT_NEAR(framing->lastGoal().x, (minX + maxX) / 2 + c.offsetX, 1e-4f);
        EXPECT_NEAR(framing->lastGoal().y, c.offsetY, 1e-4f);
        EXPECT_NEAR(framing->lastZoom(), std::clamp(std::max(maxX - minX, maxZ - minZ), 4.0f, 30.0f), 1e-4f);
    }
}

TEST_F(CameraFramingTest, AFightFramesEveryUnitAndTheCameraEasesTowardIt) {
    Build(1080, 1920, 4);
    AddPunchMan(true, -4, -6);
    AddPunchMan(false, 2, 20);
    gc().currentGameState = GameController::GameState::Fighting;
    const float sizeBefore = camera->orthographicSize;
    Frame();
    EXPECT_EQ(framing->lastTargetCount(), 2);
    // x -5..3, z -7..21: depth 28 is the zoom; centre (-1, 7) + fight offset.
    EXPECT_NEAR(framing->lastZoom(), 28.0f, 1e-4f);
    EXPECT_NEAR(framing->lastGoal().x, 2.0f, 1e-4f);
    EXPECT_NEAR(framing->lastGoal().z, -13.0f, 1e-4f);
    // The size heads for 30 while lastZoom reads 28, and one frame closes the share kFrame of the
    // gap: from 7 it goes to 7 + 23 * kFrame.
    EXPECT_NEAR(camera->orthographicSize, sizeBefore + (30.0f - sizeBefore) * kFrame, 1e-4f);
    // Each step closes a share of what is left, so the size nears its goal without a fixed arrival
    // time; hence many frames and a wider tolerance.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_NEAR(engine::Vector3::Distance(camera->transform().position(), framing->lastGoal()), 0.0f, 1e-2f);
    EXPECT_NEAR(camera->orthographicSize, 30.0f, 1e-2f);
    EXPECT_TRUE(camera->orthographic);
    // A small fight is held at the fight's minimum zoom; game over frames as the fight does.
    RecycleAll();
    // One unit widened by 1 on both sides spans 2 x 2, far below the limit of 12.
    AddPunchMan(true, 0, 0);
    gc().currentGameState = GameController::GameState::GameOver;
    Frame();
    EXPECT_EQ(framing->lastZoom(), 12.0f);
}

TEST_F(CameraFramingTest, TheTradedSlotAloneIsFramedAndNoTargetsLeaveTheCamera) {
    Build(1080, 1920, 6);
    auto& game = *Quenzo::Pool::Get<Quenzo::Game>();
    auto trade = std::make_shared<Quenzo::GroupUnit>();
    trade->groundObj = engine::GameObject::Create("TradeQuad");
    trade->groundObj->transform().SetPosition({-6, 0, -4});
    // The traded slot takes precedence over the six quads, so the target count drops to 1 instead
    // of rising to 7.
    game.groupTrade = trade;
    Frame();
    EXPECT_EQ(framing->lastTargetCount(), 1);
    EXPECT_NEAR(framing->lastGoal().x, -6 + 1, 1e-4f);
    EXPECT_NEAR(framing->lastZoom(), 4.0f, 1e-4f) << "2 x 2 around one quad, held at the pre-fight minimum";
    game.groupTrade = nullptr;

    // A fight without units: the camera stays where it is.
    gc().currentGameState = GameController::GameState::Fighting;
    // Compared exactly afterwards: with no targets not even a small easing step may run.
    const engine::Vector3 at = camera->transform().position();
    const float size = camera->orthographicSize;
    Frame();
    EXPECT_EQ(framing->lastTargetCount(), 0);
    EXPECT_EQ(camera->transform().position(), at);
    EXPECT_EQ(camera->orthographicSize, size);
}

TEST_F(CameraFramingTest, PeekingEnemiesAndAPerspectiveCamera) {
    Build(1080, 1920, 4);
    framing->shouldPeekEnemies = true;
    AddPunchMan(false, 0, 20);
    // This unit must be left out while peeking; counting it would give two targets and pull the
    // centre from z 20 to 0.
    AddPunchMan(true, 0, -20);
    Quenzo::Pool::Get<Quenzo::Game>()->isCameraPerspective = true;
    const float fov = camera->fieldOfView;
    Frame();
    EXPECT_EQ(framing->lastTargetCount(), 1);
    EXPECT_NEAR(framing->lastGoal().z, 20 - 15, 1e-4f);
    EXPECT_FALSE(camera->orthographic);
    // The angle is derived from the orthographic size, which therefore still matters in
    // perspective: a size of 6.66 corresponds to a field of view of 35. The angle eases by kFrame
    // like the size does.
    EXPECT_NEAR(camera->fieldOfView, fov + (camera->orthographicSize * 35.0f / 6.66f - fov) * kFrame, 1e-3f);
}

TEST_F(CameraFramingTest, ScreenFitScalesItsListsAndMovesTheGameOverPanel) {
    engine::Screen::SetResolution(1536, 2048);
    runtime->BeginLoad();
    auto* fit = engine::GameObject::Create("ScaleIpadController")->AddComponent<Quenzo::ScaleIpadController>();
    auto make = [](const char* name) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform().SetLocalScale({2, 3, 4});
        return g;
    };
    engine::GameObject *all = make("All"), *onlyX = make("X"), *onlyY = make("Y");
    fit->scaleAll = {all};
    fit->scaleX = {onlyX};
    fit->scaleY = {onlyY};
    engine::GameObject* panel = engine::GameObject::Create("GameOver");
    engine::RectTransform::Of(*panel).SetAnchoredPosition({40, 50});
    fit->portraitGameOver = panel;
    runtime->EndLoad();
    fit->BehaviourAwake();
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b) < 1e-4f; };
    // The 4:3 factor 0.7 multiplies the scale already there, 2 * 0.7 = 1.4 and 3 * 0.7 = 2.1,
    // while z becomes 1 in each list whatever it was.
    EXPECT_TRUE(near(all->transform().localScale(), {1.4f, 2.1f, 1}));
    EXPECT_TRUE(near(onlyX->transform().localScale(), {1.4f, 3, 1}));
    EXPECT_TRUE(near(onlyY->transform().localScale(), {2, 2.1f, 1}));
    const engine::Vector2 p = engine::RectTransform::Of(*panel).anchoredPosition();
    // The offset replaces the panel's position rather than being added to it; a sum would give
    // (40, -60).
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, -110, 1e-4f);
}

class MapControllerTest : public BattleTest {
protected:
    void Build(int count) {
        runtime->BeginLoad();
        maps = engine::GameObject::Create("MapController")->AddComponent<Quenzo::MapController>();
        engine::GameObject* templates = engine::GameObject::Create("Maps");
        // The templates hang under an inactive parent, so a placed map can be active in the
        // hierarchy only if it is put somewhere else.
        templates->SetActive(false);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* m = engine::GameObject::Create(("Map" + std::to_string(i)).c_str(), templates);
            m->transform().SetPosition({static_cast<float>(i), 0, 5});
            m->transform().SetLocalScale({1, 2, 1});
            maps->maps.emplace_back(m);
        }
        runtime->EndLoad();
        maps->BehaviourAwake();
    }
    std::string Placed() const {
        engine::GameObject* m = maps->currentMap();
        return m ? m->name : "-";
    }
    Quenzo::MapController* maps = nullptr;
};

TEST_F(MapControllerTest, ALevelAlwaysGetsTheSameMapAndEveryMapIsReached) {
    Build(3);
    std::vector<std::string> first;
    for (int level = 0; level < 40; ++level) {
        maps->PlaceMap(level);
        first.push_back(Placed());
    }
    // Going back down the levels changes which map was placed before each one, so a choice that
    // depended on the previous map or on call order would show up here.
    for (int level = 39; level >= 0; --level) {
        maps->PlaceMap(level);
        EXPECT_EQ(Placed(), first[static_cast<size_t>(level)]) << "level " << level;
    }
    for (const char* name : {"Map0", "Map1", "Map2"}) {
        // The instance takes the template's name with a clone mark or not; compare by prefix.
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const std::string& n) { return n.rfind(name, 0) == 0; }))
            << name;
    }
    // One map in place at a time, with its template's pose.
    engine::GameObject* m = maps->currentMap();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->activeInHierarchy());
    EXPECT_EQ(m->transform().localScale(), engine::Vector3(1, 2, 1));
    EXPECT_EQ(m->transform().position().z, 5.0f);
}

TEST_F(MapControllerTest, TheLevelEventPlacesAMapOnlyWhileNewMapsAreOn) {
    Build(2);
    auto& game = *Quenzo::Pool::Get<Quenzo::Game>();
    game.isHaveNewMap = false;
    // With the flag off the event must leave the controller without a map, which Placed reports as
    // "-".
    maps->OnEventRaise(Quenzo::GameEvent::INIT_LEVEL, {});
    EXPECT_EQ(Placed(), "-");
    game.isHaveNewMap = true;
    maps->OnEventRaise(Quenzo::GameEvent::INIT_LEVEL, {});
    EXPECT_NE(Placed(), "-");
    engine::GameObject* before = maps->currentMap();
    maps->OnEventRaise(Quenzo::GameEvent::INIT_LEVEL, {});
    EXPECT_EQ(maps->currentMap(), before) << "the same level takes the same pooled instance back";
}

}  // namespace
