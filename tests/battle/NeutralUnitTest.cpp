// Neutral figures: the level's gate, the three kinds and their paths, the capture by the first unit
// that touches a figure (inside the physics step too), the skip counters of the track, and the
// figure objects going back to the pool without taking a live unit with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "balance/NeutralUnitRules.h"
#include "battle/NeutralUnit.h"
#include "battle/SpawnArea.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/ObjectPool.h"
#include "state/BaseGameConfig.h"
#include "state/DailyMissionSet.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/SetClassData.h"

namespace {

using C = CharacterClass;
using Kind = Quenzo::Game::NeutralUnitType;
using engine::Vector3;

// Start point of a pass on the left side. The figure runs along x at a fixed z, so with the usual
// end of x = 8 a pass covers 28 units.
constexpr Vector3 kLeftStart{-20.0f, 0.0f, 10.8f};

// Listens for events from inside the host and keeps what the mission events carried, so a test can
// count captures and check which mission they were for.
class MissionRecorder : public engine::Component, public Quenzo::IEventListener, public Quenzo::IEventBehaviour {
public:
    // Addresses kept for comparison: a match shows that the event carried the very mission object
    // the fixture made, and not an equal one.
    std::vector<const void*> missions;
    bool IsActive() override { return gameObject().activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override {
        // Other events are dropped here, so the vector's size equals the number of mission updates
        // raised.
        if (gameEvent == Quenzo::GameEvent::UPDATE_DAILY_MISSION)
            missions.push_back(Quenzo::Events::DailyMissionRecord<DailyMissionData>(param));
    }
};

// Fixture in which the gate lets figures through unless a test changes it, and in which a figure
// can be of one class alone. Tests then get figures through the helpers below, which return null
// when the controller declined to spawn one.
class NeutralUnitTest : public BattleTest {
protected:
    // Gives the daily missions a known captureNeutralUnit6 object. The capture test later compares
    // the address in the raised event with this one.
    void AddToHost(engine::GameObject& host) override {
        recorder = engine::GameObject::Create("MissionRecorder", &host)->AddComponent<MissionRecorder>();
        missions = std::make_shared<DailyMissionSet>();
        missions->captureNeutralUnit6 = std::make_shared<DailyMissionData>();
        Quenzo::Pool::Set<DailyMissionSet>(missions);
    }
    void SetUp() override {
        BattleTest::SetUp();
        // The roll lies from 0 up to but not including 100 and must be below the ratio, so a ratio
        // of 100 lets each roll through.
        game().ratioSpawnNeutral = 100.0f;
        // Stored level 20 is shown as 21, which is above the lowest shown level of 16 that the
        // gate accepts.
        Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level = 20;
        spawnUnitsParent = engine::GameObject::Create("SpawnUnits");
        board.spawnUnitsParent = spawnUnitsParent;
        game().spawnArea = &board;
        gc().SetupNeutralUnit();
        OnlyNeutral(C::PunchMan);  // a figure of a class with a unit template
    }
    static Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }

    // Only `figureClass` in the neutral table.
    void OnlyNeutral(C figureClass) {
        // The new set is filtered from neutralUnitsV1 and not from the table in force. That lets a
        // test call this again with another class after SetUp has already narrowed the table to
        // PunchMan. The entries themselves are shared, not copied.
        auto set = std::make_shared<SetClassData>();
        for (const auto& entry : gc().baseGameConfig->neutralUnitsV1->classTierData)
            if (entry->unitClass == figureClass) set->classTierData.push_back(entry);
        // A failed ASSERT returns from this helper but not from the calling test, which would then
        // go on with the earlier table still in place.
        ASSERT_EQ(set->classTierData.size(), 1u);
        gc().baseGameConfig->setNeutralUnits(set);
    }
    // Number of units a capture is expected to give. It reads tierConfig[0] because the fixture's
    // stored level 20 falls in the first band, 0 to 49. A test that raises the level to 50 or more
    // needs another row. The result is -1 when the class has no entry.
    int RowUnitCount(C figureClass) {
        for (const auto& entry : gc().baseGameConfig->neutralUnits()->classTierData)
            if (entry->unitClass == figureClass) return entry->tierConfig[0]->unitCount;
        return -1;
    }
    // Sends one pass along the left side and tells from the growth of the tween list whether a
    // figure came. Null means that the gate or the side's skip counter held it back.
    NeutralUnit* SpawnTrackFigure(float runTime = 10.0f) {
        const size_t before = gc().listNeutralUnitTween().size();
        gc().SpawnNeutralUnitOnTrack(true, runTime, kLeftStart, 8.0f);
        if (gc().listNeutralUnitTween().size() == before) return nullptr;
        return LastFigure();
    }
    // A level of the circle or rectangle kind and its figure from the fight button's event.
    NeutralUnit* SpawnFieldFigure(Kind kind) {
        // The kind has to be set before SetupNeutralUnit, since the setup settles the level's kind
        // from it and figures of another kind are then ignored. The event needs the kind alone; a
        // track event carries four more values.
        game().neutralUnitType = kind;
        gc().SetupNeutralUnit();
        gc().OnSpawnNeutralUnit(Quenzo::EventParam(engine::Box(kind)));
        return gc().neutralUnit.Get();
    }
    // The figure of the newest path: a track figure is the move's target, a circle or rectangle
    // figure is neutralUnit.
    NeutralUnit* LastFigure() {
        // A field figure wins over the newest tween, so a track figure is found only while
        // neutralUnit is empty. The call to back() below needs a list that is not empty, which
        // SpawnTrackFigure ensures by checking for growth first.
        if (NeutralUnit* f = gc().neutralUnit.Get()) return f;
        engine::Object* target = gc().listNeutralUnitTween().back().Target();
        // The tween knows its target as a plain engine object. The cast gives null for a target
        // that is not a game object, and the helper passes that null on.
        auto* g = dynamic_cast<engine::GameObject*>(target);
        return g ? g->GetComponent<NeutralUnit>() : nullptr;
    }
    // A collider on an object with a tag but no unit component, for touches that must not count as
    // a capture.
    engine::Collider& TaggedBox(const char* tag) {
        engine::GameObject* g = engine::GameObject::Create(tag);
        g->tag = tag;
        return *g->AddComponent<engine::BoxCollider>();
    }
    size_t CountUnder(engine::GameObject* parent, bool enemy) {
        size_t n = 0;
        // Empty handles are skipped before the dereference. The parent is compared by address, so
        // units under a child of the parent are not counted.
        for (const auto& h : (enemy ? gc().listEnemy : gc().listAlly).items())
            if (h && &h->transform().parent()->gameObject() == parent) ++n;
        return n;
    }

    MissionRecorder* recorder = nullptr;
    std::shared_ptr<DailyMissionSet> missions;
    Quenzo::SpawnArea board;
    engine::Handle<engine::GameObject> spawnUnitsParent;
};

// The stored level is one less than the shown level, and the limit of 16 applies to the shown one:
// stored 15 is shown as 16 and passes, stored 14 is shown as 15 and fails. The roll must be
// strictly below the ratio, so 29 passes at 30 and 30 does not.
TEST(NeutralUnitRulesTest, GateNeedsTheFlagTheShownLevelAndARollBelowTheRatio) {
    struct Row {
        bool flag;
        int storedLevel;
        float roll;
        bool allowed;
    } rows[] = {
        {true, 20, 29.0f, true},   // roll 29 at ratio 30
        {true, 20, 30.0f, false},  // roll 30 at ratio 30
        {true, 14, 0.0f, false},   // shown level 15
        {true, 15, 0.0f, true},    // shown level 16
        {false, 20, 0.0f, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(NeutralUnitRules::IsAllowed(r.flag, r.storedLevel, 16, r.roll, 30.0f), r.allowed)
            << "level " << r.storedLevel << " roll " << r.roll << " flag " << r.flag;
}

TEST(NeutralUnitRulesTest, RowByStoredLevelBandAndBossFiguresMakeNormalUnits) {
    // Pairs at both edges of each band of 50 levels: 49 still gives row 0 and 50 gives row 1. The
    // last band has no upper end, so 900 gives row 3 just as 150 does, and the index stays within
    // four rows.
    const std::pair<int, size_t> bands[] = {{0, 0}, {49, 0}, {50, 1}, {99, 1}, {100, 2}, {149, 2}, {150, 3}, {900, 3}};
    for (auto [level, row] : bands) EXPECT_EQ(NeutralUnitRules::RowIndex(level), row) << level;
    EXPECT_EQ(NeutralUnitRules::CaptureOf(C::BossGiantTanker).unitClass, C::GiantTanker);
    EXPECT_TRUE(NeutralUnitRules::CaptureOf(C::BossGiantTanker).isBoss);
    EXPECT_EQ(NeutralUnitRules::CaptureOf(C::BossPunchMan).unitClass, C::PunchMan);
    EXPECT_FALSE(NeutralUnitRules::CaptureOf(C::GiantTanker).isBoss);
}

// The yaw at a corner must point along the side the figure walks next. At (-3, -1.5) clockwise
// gives 0, which faces +z toward (-3, 1.5), while the other way gives 90, which faces +x toward
// (3, -1.5). Following the clockwise column gives 0, 90, 180 and -90 around the rectangle.
TEST(NeutralUnitRulesTest, AngleByCornerForTheFourQuadrantsBothWays) {
    struct Row {
        float x, z, clockwise, counter;
    } rows[] = {{-3, -1.5f, 0, 90}, {3, 1.5f, 180, -90}, {3, -1.5f, -90, 0}, {-3, 1.5f, 90, 180}};
    for (const Row& r : rows) {
        const Vector3 corner{r.x, 0, r.z};
        EXPECT_EQ(GameController::GetAngleByCorner(corner, true), (Vector3{0, r.clockwise, 0})) << r.x << "," << r.z;
        EXPECT_EQ(GameController::GetAngleByCorner(corner, false), (Vector3{0, r.counter, 0})) << r.x << "," << r.z;
    }
}

TEST_F(NeutralUnitTest, GateOnTheControllerSpawnsNothingBelowTheShownLevelOrAtTheRatio) {
    const float roll = gc().randLevelNeutral();
    ASSERT_GE(roll, 0.0f);
    ASSERT_LT(roll, 100.0f);
    // The roll is a whole number, so a ratio of roll + 1 is the lowest whole ratio that lets it
    // through, and a ratio equal to the roll is the highest that stops it.
    ASSERT_EQ(roll, std::floor(roll));
    struct Row {
        int storedLevel;
        float ratio;
        bool flag;
        bool spawns;
    } rows[] = {{20, roll + 1.0f, true, true}, {20, roll, true, false}, {14, 100.0f, true, false},
                {15, 100.0f, true, true},      {20, 100.0f, false, false}};
    for (const Row& r : rows) {
        Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level = r.storedLevel;
        game().ratioSpawnNeutral = r.ratio;
        game().isHaveNeutralUnit = r.flag;
        // Clears the figures of the previous row. Without this a circle figure left in neutralUnit
        // would make a row that expects no spawn fail.
        gc().DestroyAllNeutralUnitTween();
        gc().SetupNeutralUnit();
        // SetupNeutralUnit draws a new roll: keep the ratio relative to it.
        if (r.ratio != 100.0f) game().ratioSpawnNeutral = gc().randLevelNeutral() + (r.spawns ? 1.0f : 0.0f);
        EXPECT_EQ(SpawnTrackFigure() != nullptr, r.spawns) << "level " << r.storedLevel << " flag " << r.flag;
        // Called directly and not through the event, so the level's kind does not filter it and
        // the gate alone decides. Track figures are not kept in neutralUnit, so the check below
        // sees the circle figure only.
        gc().SpawnNeutralUnitCircle();
        EXPECT_EQ(gc().neutralUnit.Get() != nullptr, r.spawns);
    }
}

TEST_F(NeutralUnitTest, CaptureByTheFirstTouchOnly) {
    const int count = RowUnitCount(C::PunchMan);
    // RowUnitCount gives -1 for a missing class, and the casts below would turn that into a huge
    // size_t, so the test stops here first.
    ASSERT_GT(count, 0);
    enum class Toucher { Ally, Enemy, Car, NoUnit, SecondTouch };
    struct Row {
        // What one touch must leave behind. An enemy's capture gives it units but no mission
        // event, and a touch without a unit leaves the figure in play. SecondTouch expects the
        // same as Ally, because the two touches after the first must add nothing.
        Toucher toucher;
        size_t allies, enemies, missionEvents;
        bool figureBack;
    } rows[] = {
        {Toucher::Ally, static_cast<size_t>(count), 0, 1, true},
        {Toucher::Enemy, 0, static_cast<size_t>(count), 0, true},
        {Toucher::Car, 0, 0, 0, false},
        {Toucher::NoUnit, 0, 0, 0, false},
        {Toucher::SecondTouch, static_cast<size_t>(count), 0, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.toucher));
        // The rows need an empty field, no figures and fresh skip counters. If the counters
        // carried over, the figure of one row would make the next 2 to 4 left passes bring
        // nothing, and SpawnTrackFigure would return null.
        RecycleAll();
        gc().DestroyAllNeutralUnitTween();
        gc().SetupNeutralUnit();  // the next track pass brings a figure again
        recorder->missions.clear();
        BaseCharacter* ally = AddPunchMan(true, -20.0f, 0.0f);
        BaseCharacter* enemy = AddPunchMan(false, -20.0f, 12.0f);
        // Taken after the two touching units are added, so the differences below count captured
        // units alone.
        const size_t allyBase = gc().listAlly.size(), enemyBase = gc().listEnemy.size();
        NeutralUnit* figure = SpawnTrackFigure();
        ASSERT_NE(figure, nullptr);
        // The trigger callback is called by hand, with no frame in between, so the order of the
        // touches is exact and does not depend on where the colliders are.
        switch (r.toucher) {
            case Toucher::Ally: figure->OnTriggerEnter(*ally->capsuleCollider()); break;
            case Toucher::Enemy: figure->OnTriggerEnter(*enemy->capsuleCollider()); break;
            case Toucher::Car: figure->OnTriggerEnter(TaggedBox("car")); break;
            case Toucher::NoUnit: figure->OnTriggerEnter(TaggedBox("Untagged")); break;
            case Toucher::SecondTouch:
                figure->OnTriggerEnter(*ally->capsuleCollider());
                figure->OnTriggerEnter(*enemy->capsuleCollider());
                figure->OnTriggerEnter(*ally->capsuleCollider());
                break;
        }
        EXPECT_EQ(gc().listAlly.size() - allyBase, r.allies);
        EXPECT_EQ(gc().listEnemy.size() - enemyBase, r.enemies);
        EXPECT_EQ(CountUnder(spawnUnitsParent.Get(), false), r.allies) << "ally units stand under the board's parent";
        // The enemy added by this row stands in the same group as the captured enemies, hence the
        // one taken off.
        EXPECT_EQ(CountUnder(gc().enemyGroup.front().Get(), true) - 1, r.enemies);
        // Has to be an ASSERT, since the next line reads the first element.
        ASSERT_EQ(recorder->missions.size(), r.missionEvents);
        if (r.missionEvents) EXPECT_EQ(recorder->missions[0], missions->captureNeutralUnit6.get());
        // A captured figure is switched off and pooled, not destroyed, so its pointer can still be
        // read here.
        EXPECT_EQ(!figure->gameObject().activeSelf(), r.figureBack);
        // Captured units are appended to the list, so they are the entries from allyBase on. The
        // loop does nothing in rows where the allies gain no units.
        for (size_t i = allyBase; i < gc().listAlly.size(); ++i) {
            BaseCharacter* u = gc().listAlly.items()[i].Get();
            EXPECT_TRUE(u->IsNeutralTransform);
            EXPECT_TRUE(u->isActive) << "a track capture always walks to the battle area";
        }
    }
}

TEST_F(NeutralUnitTest, BossGiantTankerFigureGivesGiantTankersAtOneAndAHalfTheirScale) {
    OnlyNeutral(C::BossGiantTanker);
    BaseCharacter* ally = AddPunchMan(true, -20.0f, 0.0f);
    // A plain GiantTanker on the field supplies the scale to measure against, so the test does not
    // depend on the template's own size. It is added before the count is taken and so is not
    // mistaken for a captured unit.
    BaseCharacter* normal = Add(true, C::GiantTanker, CharacterGroupTier::Tier1, -10.0f, 0.0f);
    const float normalScale = normal->transform().localScale().x;
    const size_t before = gc().listAlly.size();
    NeutralUnit* figure = SpawnTrackFigure();
    ASSERT_NE(figure, nullptr);
    figure->OnTriggerEnter(*ally->capsuleCollider());
    // Without this check the loop would pass with no captured units at all.
    ASSERT_GT(gc().listAlly.size(), before);
    for (size_t i = before; i < gc().listAlly.size(); ++i) {
        BaseCharacter* u = gc().listAlly.items()[i].Get();
        EXPECT_EQ(u->CharacterClass(), C::GiantTanker);
        EXPECT_FLOAT_EQ(u->transform().localScale().x, normalScale * 1.5f);
    }
}

TEST_F(NeutralUnitTest, CircleCaptureInTheBattleAreaFightsAtOnceElseWalksIn) {
    for (bool inBattleArea : {true, false}) {
        SCOPED_TRACE(inBattleArea);
        RecycleAll();
        gc().DestroyAllNeutralUnitTween();
        BaseCharacter* ally = AddPunchMan(true, -6.0f, 6.2f);
        // The captured units take over the situation of the unit that touched the figure. Engaged,
        // they can be targeted and fight at once; otherwise they are active walkers that cannot be
        // targeted yet. The flags checked below therefore switch together with inBattleArea.
        if (inBattleArea) Engage(ally);
        const size_t before = gc().listAlly.size();
        NeutralUnit* figure = SpawnFieldFigure(Kind::Circle);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(&figure->transform().parent()->gameObject(), gc().neutralCircleParent.Get());
        figure->OnTriggerEnter(*ally->capsuleCollider());
        EXPECT_FALSE(gc().neutralUnit) << "the captured figure is no longer the field's figure";
        ASSERT_GT(gc().listAlly.size(), before);
        for (size_t i = before; i < gc().listAlly.size(); ++i) {
            BaseCharacter* u = gc().listAlly.items()[i].Get();
            EXPECT_EQ(u->isCanTarget, inBattleArea);
            if (inBattleArea) EXPECT_TRUE(u->isFighting);
            EXPECT_EQ(u->isActive, !inBattleArea);
            EXPECT_EQ(u->IsNeutralTransform, !inBattleArea) << "the battle-area callback clears it";
        }
    }
}

TEST_F(NeutralUnitTest, CircleFigureTurnsAroundItsParentOnceEveryTimeRun) {
    NeutralUnit* figure = SpawnFieldFigure(Kind::Circle);
    ASSERT_NE(figure, nullptr);
    const Vector3 center = gc().neutralCircleParent->transform().position();
    const Vector3 start = figure->transform().position();
    EXPECT_NEAR(Vector3::Distance(start, center), 3.5f, 1e-4f);
    // A lap takes 180 frames, 3 s at 60 frames a second, so 45 frames turn the figure by 90
    // degrees. The straight distance from the start is then 3.5 times the root of 2, about 4.95.
    // The distance to the centre alone would also hold for a figure that never moved.
    Frame(45);  // a quarter lap
    EXPECT_NEAR(Vector3::Distance(figure->transform().position(), center), 3.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(figure->transform().position(), start), 3.5f * std::sqrt(2.0f), 0.05f);
    Frame(135);  // the lap's end
    EXPECT_NEAR(Vector3::Distance(figure->transform().position(), start), 0.0f, 0.05f);
}

TEST_F(NeutralUnitTest, RectangleFigureWalksTheCornersClockwiseFacingTheNextOne) {
    NeutralUnit* figure = SpawnFieldFigure(Kind::Rectangle);
    ASSERT_NE(figure, nullptr);
    std::vector<Vector3> corners;
    // Local positions, to be compared with the figure's own local position below. That works as
    // long as the figure and the corner points share a parent space.
    for (const auto& c : gc().neutralRectanglePoints) corners.push_back(c->transform().localPosition());
    auto cornerIndex = [&](Vector3 p) {
        for (size_t i = 0; i < corners.size(); ++i)
            if (Vector3::Distance(corners[i], p) < 1e-3f) return static_cast<int>(i);
        // A figure that is not within 0.001 of a corner gives -1, so arriving early or late fails
        // the check just as a wrong corner does.
        return -1;
    };
    const int first = cornerIndex(figure->transform().localPosition());
    ASSERT_GE(first, 0);
    // Five sides of 60 frames each, one more than a full round, so the wrap from the last corner
    // to the first is covered wherever the figure starts. From corner 2 the expected ones are 3,
    // 0, 1, 2 and 3.
    for (int step = 1; step <= 5; ++step) {
        Frame(60);
        const int expected = (first + step) % 4;
        EXPECT_EQ(cornerIndex(figure->transform().localPosition()), expected) << step;
        // Facing: along the side toward the next corner.
        const Vector3 next = corners[static_cast<size_t>((expected + 1) % 4)];
        const Vector3 dir = (next - corners[static_cast<size_t>(expected)]).Normalized();
        // Turns the forward axis by the figure's rotation; a dot product of 1 with the side's unit
        // vector means that both point the same way. The side comes from local positions and the
        // rotation is in world space, so this relies on a parent that is not rotated.
        const Vector3 forward = figure->transform().rotation() * Vector3{0, 0, 1};
        EXPECT_NEAR(Vector3::Dot(forward, dir), 1.0f, 1e-3f) << step;
    }
}

TEST_F(NeutralUnitTest, TrackSkipCountersPerSide) {
    // The first pass on each side brings a figure; then 2 to 4 passes on that side go by.
    auto pass = [&](bool isLeft) {
        // No frame runs in this test, so no path ends in between and the list grows exactly when a
        // pass brings a figure.
        const size_t before = gc().listNeutralUnitTween().size();
        const Vector3 start = isLeft ? kLeftStart : Vector3{8.0f, 0.0f, 1.6f};
        gc().SpawnNeutralUnitOnTrack(isLeft, 10.0f, start, isLeft ? 8.0f : -20.0f);
        return gc().listNeutralUnitTween().size() > before;
    };
    EXPECT_TRUE(pass(true));
    // Read before the following passes, because it sets how many of them must bring nothing. With
    // 3, for example, three left passes are skipped, the counter stands at 3, and the pass after
    // those brings a figure and puts the counter back to 0.
    const int skipLeft = gc().spawnNeutralCondition(true);
    EXPECT_GE(skipLeft, 2);
    EXPECT_LE(skipLeft, 4);
    EXPECT_TRUE(pass(false)) << "the right side counts on its own";
    for (int i = 0; i < skipLeft; ++i) EXPECT_FALSE(pass(true)) << i;
    EXPECT_EQ(gc().countSpawnNeutral(true), skipLeft);
    EXPECT_TRUE(pass(true));
    EXPECT_EQ(gc().countSpawnNeutral(true), 0);
}

TEST_F(NeutralUnitTest, TrackFigureRunsTheTrackAndGoesBackToThePoolReleased) {
    NeutralUnit* figure = SpawnTrackFigure(2.0f);
    ASSERT_NE(figure, nullptr);
    // The figure keeps the x and z of the start but is raised to a height of 0.15.
    EXPECT_EQ(figure->transform().position(), (Vector3{kLeftStart.x, 0.15f, kLeftStart.z}));
    EXPECT_NEAR(figure->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The figure's object carries a BaseCharacter beside the NeutralUnit, as it comes from the
    // pool of unit objects. That part must not count as alive, or units could take the figure for
    // an opponent.
    BaseCharacter* body = figure->gameObject().GetComponent<BaseCharacter>();
    EXPECT_FALSE(body->IsAlive()) << "the figure's unit part stays out of fights";
    // One second of a two-second run, so half of the way from -20 to 8, which is -6. The figure
    // covers 14 units a second, about 0.23 a frame, so the tolerance of 0.3 allows for one frame.
    Frame(60);
    EXPECT_NEAR(figure->transform().position().x, -6.0f, 0.3f);
    // One frame more than the remaining 60, so that the path's end has surely been passed.
    Frame(61);
    EXPECT_FALSE(figure->gameObject().activeSelf()) << "back in the pool at the track's end";
    BaseCharacter* ally = AddPunchMan(true, -20.0f, 0.0f);
    const size_t before = gc().listAlly.size();
    figure->OnTriggerEnter(*ally->capsuleCollider());
    EXPECT_EQ(gc().listAlly.size(), before) << "a released figure captures nothing";
}

TEST_F(NeutralUnitTest, CombinationSpawnsOnlyTheLevelsKind) {
    game().neutralUnitType = Kind::Combination;
    std::set<Kind> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        gc().DestroyAllNeutralUnitTween();
        // The seed must be set before SetupNeutralUnit, which draws the level's kind. Fixed seeds
        // make the twelve draws repeatable, so the check that all three kinds came up cannot fail
        // by chance.
        gc().SetRngSeed(seed);
        gc().SetupNeutralUnit();
        // The setup turns Combination into one concrete kind, and the three events below are
        // measured against that one.
        const Kind level = game().currentNeutralType;
        ASSERT_NE(level, Kind::Combination);
        seen.insert(level);
        for (Kind kind : {Kind::OnTrack, Kind::Circle, Kind::Rectangle}) {
            const size_t before = gc().listNeutralUnitTween().size();
            // A track event carries the kind, the side, the run time, the start point and the x of
            // the end, in this order. The circle and rectangle events carry the kind alone.
            const Quenzo::EventParam track(engine::Box(kind), engine::Box(true), engine::Box(5.0f),
                                           engine::Box(kLeftStart), engine::Box(8.0f));
            gc().OnSpawnNeutralUnit(kind == Kind::OnTrack ? track : Quenzo::EventParam(engine::Box(kind)));
            EXPECT_EQ(gc().listNeutralUnitTween().size() - before, kind == level ? 1u : 0u)
                << "seed " << seed << " kind " << static_cast<int>(kind);
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "each kind comes up";
}

TEST_F(NeutralUnitTest, CleanUpAfterACapturedCircleFigureLeavesTheUnitThatReusedItsObject) {
    BaseCharacter* ally = AddPunchMan(true, -6.0f, 6.2f);
    NeutralUnit* figure = SpawnFieldFigure(Kind::Circle);
    ASSERT_NE(figure, nullptr);
    figure->OnTriggerEnter(*ally->capsuleCollider());
    // The next unit of the template takes the figure's object from the pool.
    BaseCharacter* reused = AddPunchMan(true, -8.0f, 0.0f);
    // The test proves something only if the pool really handed out the figure's object again, so
    // it stops here if it did not.
    ASSERT_EQ(&reused->gameObject(), &figure->gameObject());
    // The clean-up must no longer know the captured figure. If it still held the object, it would
    // send the unit now living in it back to the pool.
    gc().DestroyAllNeutralUnitTween();
    EXPECT_TRUE(reused->gameObject().activeSelf()) << "a live unit stays on the field";
    EXPECT_TRUE(gc().listAlly.Contains(reused));
    // And the reused object's figure part captures nothing.
    BaseCharacter* enemy = AddPunchMan(false, -8.0f, 0.5f);
    const size_t enemies = gc().listEnemy.size();
    figure->OnTriggerEnter(*enemy->capsuleCollider());
    EXPECT_EQ(gc().listEnemy.size(), enemies);
}

// The set-up recycles the field's units, makes the new enemies and only then clears the figures: a
// figure's object must not go to the pool with the units, or an enemy takes it and the figures'
// clean-up sends that enemy back to the pool while it stays listed on the field.
TEST_F(NeutralUnitTest, SetUpWithAFigureInPlayKeepsEveryNewEnemyOnTheField) {
    for (Kind kind : {Kind::OnTrack, Kind::Circle, Kind::Rectangle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        NeutralUnit* figure = kind == Kind::OnTrack ? SpawnTrackFigure() : SpawnFieldFigure(kind);
        ASSERT_NE(figure, nullptr);
        // Kept from before the clean-up, to follow this one object through the steps below.
        engine::GameObject& figureObject = figure->gameObject();
        gc().DestroyAllRemainingUnit();
        BaseCharacter* enemy = AddPunchMan(false, -4.0f, 12.0f);  // the new level's line-up
        gc().DestroyAllNeutralUnitTween();
        EXPECT_NE(&enemy->gameObject(), &figureObject);
        EXPECT_TRUE(enemy->gameObject().activeSelf()) << "the enemy stays in the scene";
        EXPECT_TRUE(gc().listEnemy.Contains(enemy));
        EXPECT_FALSE(figureObject.activeSelf()) << "the figure is back in the pool";
        // The pool keeps its free objects per template, so the lookup goes through the PunchMan
        // template. A count of exactly 1 for the figure also rules out that it was returned twice,
        // which would let two units share one object.
        const auto free = engine::ObjectPool::Instance().FreeInstances(&gc().FindUnitTemplate("Unit_PunchMan")->gameObject());
        EXPECT_EQ(std::count(free.begin(), free.end(), &enemy->gameObject()), 0);
        EXPECT_EQ(std::count(free.begin(), free.end(), &figureObject), 1);
        RecycleAll();
    }
}

TEST_F(NeutralUnitTest, AUnitWalkingIntoATrackFigureCapturesItInThePhysicsStep) {
    // A run of 1000 s over 28 units moves the figure about 0.1 units in the 240 frames below, so
    // the ally can walk straight at its start point.
    NeutralUnit* figure = SpawnTrackFigure(1000.0f);  // nearly still
    ASSERT_NE(figure, nullptr);
    // Taken before the ally is added, which is why the check at the end allows for one unit more
    // than the capture gives.
    const size_t before = gc().listAlly.size();
    BaseCharacter* ally = AddPunchMan(true, kLeftStart.x, kLeftStart.z - 3.0f);
    ally->transform().SetPosition({kLeftStart.x, 0.0f, kLeftStart.z - 3.0f});
    // At 0.05 units a frame the gap of 3 units closes within 60 frames. The limit of 240 ends the
    // loop if no capture happens, and the check after it then fails.
    for (int i = 0; i < 240 && figure->gameObject().activeSelf(); ++i) {
        ally->transform().SetPosition(ally->transform().position() + Vector3{0, 0, 0.05f});
        Frame();
    }
    EXPECT_FALSE(figure->gameObject().activeSelf());
    EXPECT_EQ(gc().listAlly.size() - before, 1u + static_cast<size_t>(RowUnitCount(C::PunchMan)));
    // A single event although the figure was taken inside the physics step, so the contact led to
    // one capture and no more.
    EXPECT_EQ(recorder->missions.size(), 1u);
}

}  // namespace
