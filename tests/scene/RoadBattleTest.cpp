// Whole battles with the road: the level flow (set-up, fight button, dispatch, the clock that closes
// the sending window) with the scene's trains, cars, warning and predictor, and the neutral figures
// that the trains and the fight button bring. Seeded generators; frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/CarController.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/LevelFlowTestSupport.h"
#include "battle/NeutralUnit.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/TrainController.h"
#include "engine/Camera.h"
#include "engine/ObjectPool.h"
#include "scene/RoadPrefab.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Kind = Quenzo::Game::NeutralUnitType;

// One raised neutral event. The track payload keeps its default values unless the kind is OnTrack.
struct NeutralEvent {
    int frame;
    Kind kind;
    Quenzo::Events::NeutralTrackPayload track{};
};

// Records "GamePlay.SPAWN_NEUTRAL_UNIT" with its frame and payload.
class NeutralLog : public engine::Component, public Quenzo::IEventListener, public Quenzo::IEventBehaviour {
public:
    // Points at the fixture's frame counter. It must be set before the first neutral event
    // arrives, because the handler dereferences it without a check.
    const int* frame = nullptr;
    std::vector<NeutralEvent> events;
    bool IsActive() override { return gameObject().activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override {
        if (gameEvent != Quenzo::GameEvent::SPAWN_NEUTRAL_UNIT) return;
        NeutralEvent e{*frame, Quenzo::Events::NeutralUnitKind<Kind>(param)};
        // The payload is read as a track only for OnTrack; the other kinds are recorded by frame
        // and kind alone.
        if (e.kind == Kind::OnTrack) e.track = Quenzo::Events::NeutralTrack(param);
        events.push_back(e);
    }
};

// A train as it looked on the frame it set off. The wagons' local z values are copied then, so
// later checks don't depend on the head still having its wagons.
struct TrainSpawn {
    int frame;
    bool isLeft;
    int type;
    std::vector<float> wagonZ;
    engine::Handle<GameObject> head;
};

// What two runs of the same battle must have in common: readable lines that show where they part,
// and a hash of the final state.
struct RoadRun {
    std::vector<std::string> log;  // bus events, trains and neutral events with their frames
    uint64_t hash = 0;
};

// Runs the level flow with a real road attached. Step advances one frame and notes new trains in
// spawns, while NeutralLog collects the neutral events; the tests then match the two lists by
// frame number. Tests should advance time through Step rather than Frame, or trains go unrecorded
// and their timers unchecked.
class RoadBattleTest : public flow_test::LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // The road's ranges as shipped: the trains' and cars' times are real draws.
        auto shipped = Quenzo::ConfigAssets::LoadSkarvelTimeConfig();
        // Copied field by field, so the other timing values stay as the base fixture set them.
        timing->timeTrainMove = shipped->timeTrainMove;
        timing->intervalSpawnTrain = shipped->intervalSpawnTrain;
        timing->timeSpawnFirstTrainEnemy = shipped->timeSpawnFirstTrainEnemy;
        timing->timeSpawnFirstTrainAlly = shipped->timeSpawnFirstTrainAlly;
        timing->intervalSpawnCar = shipped->intervalSpawnCar;
        timing->timeCarMove = shipped->timeCarMove;
        // Cleared together with seenTrains, which is an index into the train list and must restart
        // with it.
        spawns.clear();
        seenTrains = 0;
    }
    void AddToHost(GameObject& host) override {
        road = RoadPrefab::Build(&host, RoadPrefab::BuildOverviewCamera());
        neutral = GameObject::Create("NeutralLog", &host)->AddComponent<NeutralLog>();
        // Shares the fixture's counter, so events and trains are stamped on the same scale and
        // their frames can be subtracted.
        neutral->frame = &frame;
    }
    // The level flow at stored level `level` with neutral figures on every level.
    void Build(int level, Kind kind = Kind::OnTrack, float powerEnemyAI = -1.0f) {
        // The level, ratio and kind are handed over as a callback so that BuildFlow applies them
        // as part of its own set-up.
        BuildFlow([&] {
            player().level = level;
            game().ratioSpawnNeutral = 100.0f;
            game().levelUnlockNeutral = 1;
            game().neutralUnitType = kind;
            game().powerEnemyAI = powerEnemyAI;
            Quenzo::Pool::Get<RoadBoxPredictorRef>()->Set(road.predictor);
        });
    }
    Quenzo::TrainController& trains() { return *road.trains; }

    // One frame, checking that a train sets off on a track exactly on the first frame whose counter
    // reaches the time drawn for it.
    void Step() {
        // Both timers are copied before the frame runs, because the frame advances them and draws
        // new times; the expectation below needs the old values.
        const RoadTrackTimer left = trains().LeftTimer(), right = trains().RightTimer();
        const bool playing = trains().isPlaying;
        const float dt = kFrame;
        Frame();
        size_t leftNew = 0, rightNew = 0;
        const auto& heads = trains().ListTrains();
        for (; seenTrains < heads.size(); ++seenTrains) {
            GameObject* head = heads[seenTrains].Get();
            // The side is read from the head's position: a z beyond the road's centre line counts
            // as left.
            TrainSpawn s{frame, head->transform().position().z > RoadPrefab::kRoadCenterZ, 0, {}, head};
            const std::string name = head->name;
            // The type is the single digit after the prefix, so "TrainHead2" gives 2.
            s.type = name[std::string("TrainHead").size()] - '0';
            for (engine::Transform* child : head->transform().children()) s.wagonZ.push_back(child->localPosition().z);
            (s.isLeft ? leftNew : rightNew) += 1;
            spawns.push_back(std::move(s));
        }
        // Without this the index would stay past the end of a shortened list, and the next trains
        // would be missed.
        if (seenTrains > heads.size()) seenTrains = heads.size();  // the board build removed them
        if (playing) {
            // With a count of 4.99 and a drawn time of 5, adding 1/60 gives about 5.007, so
            // exactly one train is due; at 4.98 the sum is about 4.997 and none may appear. Frames
            // that began with the trains not playing are skipped.
            EXPECT_EQ(leftNew, left.timeCountSpawn + dt >= left.timeNextSpawn ? 1u : 0u) << "frame " << frame;
            EXPECT_EQ(rightNew, right.timeCountSpawn + dt >= right.timeNextSpawn ? 1u : 0u) << "frame " << frame;
        }
    }
    void StepSeconds(float s) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number
        // doesn't lose one: 1 s is 60 steps.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Step();
    }
    void PressFight() {
        gc().OnClickFight();
        // Waits up to 120 frames, 2 s. A failed assertion here ends only this helper, and the
        // calling test goes on.
        for (int i = 0; i < 120 && state() != State::Fighting; ++i) Step();
        ASSERT_EQ(state(), State::Fighting);
    }
    std::string Text(const NeutralEvent& e) const {
        std::ostringstream o;
        o << "f" << e.frame << " neutral " << static_cast<int>(e.kind);
        if (e.kind == Kind::OnTrack)
            o << " " << e.track.isLeft << " " << e.track.runTime << " " << e.track.startPosition.x << ","
              << e.track.startPosition.z << " " << e.track.endPosition;
        return o.str();
    }
    // The lines are grouped by source, not sorted by time. Call it before Restart, while the bus,
    // the spawns and the log still belong to the finished run.
    RoadRun Record() {
        RoadRun r;
        r.log = bus->lines;
        for (const TrainSpawn& s : spawns) {
            std::ostringstream o;
            o << "f" << s.frame << " train " << s.isLeft << " type " << s.type << " wagons " << s.wagonZ.size();
            r.log.push_back(o.str());
        }
        for (const NeutralEvent& e : neutral->events) r.log.push_back(Text(e));
        r.hash = StateHash();
        return r;
    }

    // The free objects of `original` in the pool, each once, none active, and N takes give N
    // distinct objects (given back after).
    void ExpectFreeOnce(GameObject* original) {
        auto& pool = engine::ObjectPool::Instance();
        // With no free objects the loops do nothing and the check passes.
        const size_t n = pool.FreeCount(original);
        std::set<GameObject*> taken;
        std::vector<GameObject*> order;
        for (size_t i = 0; i < n; ++i) {
            GameObject* g = pool.Take(original);
            order.push_back(g);
            taken.insert(g);
        }
        // The set drops repeats: three takes that yield A, B, A leave two entries and fail against
        // n = 3.
        EXPECT_EQ(taken.size(), n) << original->name << ": a free object listed twice";
        for (GameObject* g : order) {
            // Applies to originals without children: a copy that comes back with a child still
            // attached would carry it into its next use.
            EXPECT_EQ(g->transform().childCount() > 0 && original->transform().childCount() == 0, false)
                << original->name << ": a free head keeps a wagon";
            // Objects go back only after all were taken; returning them inside the first loop
            // could hand out the same one again and look like a duplicate.
            pool.Return(g);
        }
        EXPECT_EQ(pool.FreeCount(original), n);
    }
    void ExpectRoadPoolsClean() {
        for (const auto& t : trains().m_ListTrainHeadObj) ExpectFreeOnce(t.Get());
        for (const auto& t : trains().m_ListTrainWagonObj) ExpectFreeOnce(t.Get());
        ExpectFreeOnce(trains().m_BlueTransWagon.Get());
        ExpectFreeOnce(trains().m_GreenTransWagon.Get());
    }
    // Looks from both ends: the free lists hold no object twice, and every unit still listed is
    // active in the scene. Empty handles are skipped.
    void ExpectUnitsClean() {
        for (const auto& t : gc().unitTemplates) ExpectFreeOnce(&t->gameObject());
        for (const auto& h : gc().listUnit.items())
            if (const BaseCharacter* u = h.Get())
                EXPECT_TRUE(u->gameObject().activeInHierarchy()) << "a live unit was returned";
    }

    RoadParts road;
    NeutralLog* neutral = nullptr;
    std::vector<TrainSpawn> spawns;
    // How many entries of ListTrains are already in spawns; Step records from here on.
    size_t seenTrains = 0;
};

// Plays the same level twice and compares the records. Within each run it also checks wagon
// spacing, the neutral event belonging to each normal train, and the single endless train per side
// that follows the closing of the sending window.
TEST_F(RoadBattleTest, LevelOneBattleTrainsEndlessTrainsAndNeutralEventsTwiceAlike) {
    RoadRun runs[2];
    for (RoadRun& run : runs) {
        Build(1);
        PressFight();
        // The allies stay on the board: the battle lasts until the clock closes the sending window.
        StepSeconds(40.0f);
        ASSERT_TRUE(gc().IsBattleClockOver()) << "the battle clock closed the sending window, state "
                                              << static_cast<int>(state());
        EXPECT_FALSE(trains().isAllowSendArmyToArea);

        int endlessLeft = 0, endlessRight = 0;
        size_t normal = 0;
        for (const TrainSpawn& s : spawns) {
            // An endless train is recognised by its wagon count alone; normal ones have at most
            // two, as checked below.
            const bool endless = s.wagonZ.size() == Quenzo::TrainController::kEndlessWagons;
            // Types 0 and 1 place wagons at -14.5 and -27.7, the other types at -18.45 and -35.9.
            const float base = s.type < 2 ? -14.5f : -18.45f, spacing = s.type < 2 ? -13.2f : -17.45f;
            for (size_t i = 0; i < s.wagonZ.size(); ++i)
                EXPECT_NEAR(s.wagonZ[i], base + spacing * static_cast<float>(i), 1e-3f) << "type " << s.type;
            if (!endless) {
                EXPECT_LE(s.wagonZ.size(), 2u);
                ++normal;
                // Its neutral event, 1.75 s in, with the train's run.
                auto e = std::find_if(neutral->events.begin(), neutral->events.end(), [&](const NeutralEvent& n) {
                    // 1.75 s is 105 frames; the window of 106 allows one more and keeps a later
                    // train on the same side from being matched instead.
                    return n.kind == Kind::OnTrack && n.track.isLeft == s.isLeft && n.frame > s.frame &&
                           n.frame <= s.frame + 106;
                });
                // Fatal, because the iterator is dereferenced next.
                ASSERT_NE(e, neutral->events.end()) << "train at frame " << s.frame;
                // The tolerance is slightly over one frame, so an event after 106 frames (1.767 s)
                // still passes despite float rounding.
                EXPECT_NEAR(static_cast<float>(e->frame - s.frame) * kFrame, 1.75f, kFrame * 1.01f);
                const Vector3 start = s.isLeft ? trains().OriginPosLeft() : trains().OriginPosRight();
                EXPECT_EQ(e->track.startPosition, start);
                EXPECT_EQ(e->track.endPosition, s.isLeft ? trains().MAX_X : trains().MIN_X);
                EXPECT_GE(e->track.runTime, timing->timeTrainMove.x);
                EXPECT_LE(e->track.runTime, timing->timeTrainMove.y);
            } else {
                (s.isLeft ? endlessLeft : endlessRight) += 1;
            }
        }
        EXPECT_GE(normal, 2u);
        EXPECT_EQ(endlessLeft, 1) << "the first left train after the window closed is endless, and the last";
        EXPECT_EQ(endlessRight, 1);
        size_t trackEvents = 0;
        for (const NeutralEvent& e : neutral->events) trackEvents += e.kind == Kind::OnTrack;
        // Each normal train was matched to an event above; equal totals rule out extra ones from
        // endless trains.
        EXPECT_EQ(trackEvents, normal) << "an endless train raises no neutral event";
        EXPECT_GE(gc().listNeutralUnitTween().size(), 1u) << "figures came with the trains";
        EXPECT_EQ(trains().LeftTimer().timeNextSpawn, Quenzo::TrainController::kEndlessNextTime);
        EXPECT_EQ(trains().RightTimer().timeNextSpawn, Quenzo::TrainController::kEndlessNextTime);
        // Recorded before Restart replaces the flow; the second pass then starts from a new set-up
        // with the same seeds.
        run = Record();
        Restart();
    }
    EXPECT_EQ(runs[0].log, runs[1].log);
    EXPECT_EQ(runs[0].hash, runs[1].hash);
}

// A positive enemy power turns the enemy AI on. Left trains then run for a fixed 4 s instead of a
// drawn time, and the predictor's speed has to follow: a distance of 100 would give 25.
TEST_F(RoadBattleTest, WithTheEnemyAiALeftTrainTakesFourSecondsAndSetsThePredictorsSpeed) {
    Build(1, Kind::OnTrack, 50.0f);
    PressFight();
    StepSeconds(12.0f);
    ASSERT_TRUE(game().isEnemyAI);
    size_t left = 0;
    for (const NeutralEvent& e : neutral->events)
        if (e.kind == Kind::OnTrack && e.track.isLeft) {
            ++left;
            EXPECT_EQ(e.track.runTime, 4.0f);
        }
    // Without at least one left train the loop above would have checked nothing.
    EXPECT_GE(left, 1u);
    EXPECT_FLOAT_EQ(road.predictor->trainSpeed, trains().distance / 4.0f);
}

TEST_F(RoadBattleTest, LevelZeroHasNoTrainAndNoCar) {
    Build(0);
    PressFight();
    gc().OnHoldFight();
    StepSeconds(20.0f);
    EXPECT_TRUE(spawns.empty());
    EXPECT_FALSE(trains().isPlaying);
    EXPECT_FALSE(road.cars->isPlaying);
    // A count of zero means no car has been handed back to its pool.
    for (const auto& car : road.cars->m_ListCars) EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(car.Get()), 0u);
    EXPECT_TRUE(neutral->events.size() <= 2u) << "only the fight button's circle and rectangle";
}

// Rebuilds the board while a train is under way and its neutral event is still pending, then
// checks that the train is gone, its event never comes and its parts are back in the pools.
TEST_F(RoadBattleTest, BoardBuildMidRunLeavesEveryHeadAndWagonFreeOnceAndRaisesNoNeutralEvent) {
    Build(1);
    PressFight();
    // Until a train has run 1 s.
    for (int i = 0; i < 60 * 10 && spawns.empty(); ++i) Step();
    ASSERT_FALSE(spawns.empty());
    // One second is short of the 1.75 s callback, so it is still pending when the board is
    // rebuilt.
    StepSeconds(1.0f);
    const size_t eventsBefore = neutral->events.size();
    Quenzo::EventController::RaiseEvent(Quenzo::GameEvent::SPAWN_UNITS);
    // Takes the time since the train set off to about 3 s, well past the moment its callback was
    // due.
    StepSeconds(2.0f);
    EXPECT_EQ(neutral->events.size(), eventsBefore) << "the removed train's 1.75 s callback never ran";
    EXPECT_TRUE(trains().ListTrains().empty());
    ExpectRoadPoolsClean();
    ExpectUnitsClean();
}

// Lets an ally capture the circle figure, then resets the level, which has to return both ordinary
// units and the captured one without leaving a live unit in a pool.
TEST_F(RoadBattleTest, LevelResetAfterACapturedCircleFigureReturnsNoLiveUnit) {
    Build(1, Kind::Circle);
    PressFight();
    NeutralUnit* figure = gc().neutralUnit.Get();
    ASSERT_NE(figure, nullptr) << "the fight button brought the circle figure";
    BaseCharacter* ally = nullptr;
    // Keeps the last living ally in the list; any living one will do for the capture.
    for (const auto& h : gc().listAlly.items())
        if (h && h->IsAlive()) ally = h.Get();
    ASSERT_NE(ally, nullptr);
    // Calls the trigger handler directly with the ally's collider, so the capture doesn't depend
    // on the two walking into each other.
    figure->OnTriggerEnter(*ally->capsuleCollider());
    EXPECT_FALSE(gc().neutralUnit);
    // Resets to the same level, so units returned to the pools can be taken again at once; that is
    // where an object returned while live would show.
    gc().InitLevel(player().level);
    Step();
    ExpectUnitsClean();
    ExpectRoadPoolsClean();
    for (const auto& h : gc().listUnit.items()) {
        const BaseCharacter* u = h.Get();
        ASSERT_NE(u, nullptr);
        const NeutralUnit* figurePart = u->gameObject().GetComponent<NeutralUnit>();
        // Units without a NeutralUnit part pass. It fails for a unit whose object still carries
        // one with m_IsActive false.
        EXPECT_FALSE(figurePart && !figurePart->m_IsActive) << "a unit whose object was a figure captures nothing";
    }
}

}  // namespace
