// Trains, cars and the train warning on the scene's road, driven by the bus events that the battle
// controller raises (board build, fight button) and by the sending window it closes.
#include "scene/RoadPrefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/CarController.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/Train.h"
#include "battle/TrainController.h"
#include "battle/WarningController.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

namespace {

using engine::GameObject;
using Quenzo::EventController;
using Quenzo::Game;
using Quenzo::Pool;
namespace GameEvent = Quenzo::GameEvent;

// The fixed time step of one runtime step. Frame counts in the tests rest on it, such as 105
// frames for 1.75 s or 240 for 4 s.
constexpr float kFrame = 1.0f / 60.0f;
// The fight button raises START_FIGHT; the battle starts 1 s later and its clock runs 15 s.
constexpr int kWindowCloseFrame = 16 * 60;

// One neutral event with the value of the scene's frame counter when it was raised, so that it can
// be matched with the train's own spawn frame.
struct NeutralRecord {
    int frame;
    Quenzo::Events::NeutralTrackPayload payload;
};

// Records the neutral-unit events (the only event the road raises).
class Recorder : public engine::Component, public Quenzo::IEventListener, public Quenzo::IEventBehaviour {
public:
    // Points at the frame counter of the owning RoadScene. It has to be set before the first
    // neutral event, because OnEventRaise reads through it without a null check.
    const int* frame = nullptr;
    std::vector<NeutralRecord> neutral;
    bool IsActive() override { return gameObject().activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override {
        if (gameEvent != GameEvent::SPAWN_NEUTRAL_UNIT) return;
        // This check runs inside the listener, so an event of another unit kind fails whichever
        // test is running at that moment.
        EXPECT_EQ(Quenzo::Events::NeutralUnitKind<Game::NeutralUnitType>(param), Game::NeutralUnitType::OnTrack);
        // RoadScene::Step raises the counter before it runs the frame, so an event raised during
        // frame n is stored with n.
        neutral.push_back({*frame, Quenzo::Events::NeutralTrack(param)});
    }
};

// What a train looked like at the end of the frame in which Step first saw it. Names and offsets
// are copied because heads and wagons go back to their pools and are used again, while the record
// stays.
struct SpawnRecord {
    int frame;
    bool isLeft;
    int type;
    std::vector<std::string> wagons;  // template names
    std::vector<float> wagonZ;
    engine::Handle<GameObject> head;
};

// The template name of a pooled instance ("Wagon1(Clone)" -> "Wagon1").
std::string TemplateName(const GameObject& g) {
    std::string n = g.name;
    // A name without the suffix is returned whole, so the function also works on objects that were
    // not made from a template.
    const auto at = n.find("(Clone)");
    return at == std::string::npos ? n : n.substr(0, at);
}

// One scene with its own runtime: the host, the road, a main camera looking down on the road.
struct RoadScene {
    // Held by pointer so that the destructor can end it before the process-wide state is reset,
    // and so that it can be created after the reset in the constructor.
    std::unique_ptr<engine::Runtime> runtime;
    RoadParts road;
    Recorder* recorder = nullptr;
    engine::Camera* camera = nullptr;
    int frame = 0;
    std::vector<SpawnRecord> spawns;
    // Index of the next entry of the controller's train list to record. Step goes on from here, so
    // a train that stays in the list for many frames gets one record.
    size_t seenTrains = 0;

    // Builds the scene in a fixed order: clear the process state, create the runtime, seed the
    // random numbers, fill the pool, then create the objects. Level 1 is the default because on
    // level 0 neither trains nor cars run.
    explicit RoadScene(int seed, int level = 1) {
        engine::Log::SetConsoleEnabled(false);
        // Pools and other process-wide state outlive a single test, so leftovers of an earlier
        // scene are cleared before anything here uses them.
        Quenzo::ResetProcessStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        // Seeded before the road is built, so draws made while building and those made later both
        // follow from the seed. The test that compares two logs depends on this.
        engine::Random::InitState(seed);
        Pool::Set<SkarvelTimeConfig>(Quenzo::ConfigAssets::LoadSkarvelTimeConfig());
        Pool::Get<Quenzo::PlayerSecret>()->level = level;
        runtime->BeginLoad();
        GameObject* cam = GameObject::Create("MainCamera");
        cam->tag = "MainCamera";
        // The camera stands over the road's centre line, so the middle of the screen height shows
        // kRoadCenterZ. The warning tests compute screen positions from that.
        cam->transform().SetPosition({-6.0f, 30.0f, RoadPrefab::kRoadCenterZ});
        cam->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half the visible height: the view covers 24 units of z. On a screen 1920 high that is 80
        // pixels per unit, the scale used in the sign test.
        camera->orthographicSize = 12.0f;
        GameObject* host = GameObject::Create("Host");
        host->AddComponent<EventController>();
        road = RoadPrefab::Build(host, camera);
        recorder = GameObject::Create("Recorder", host)->AddComponent<Recorder>();
        // The recorder keeps the address of a member, so the scene must stay where it was
        // constructed. The unique_ptr member and the declared destructor already rule out copies
        // and moves.
        recorder->frame = &frame;
        runtime->EndLoad();
        Pool::Get<RoadBoxPredictorRef>()->Set(road.predictor);
        // One frame passes before the test body starts, so frame is 1 when the first event of a
        // test is raised.
        Step();
    }
    ~RoadScene() {
        // The runtime goes first, so its objects are torn down while the process-wide state still
        // exists. The reset then leaves nothing for the next test.
        runtime.reset();
        Quenzo::ResetProcessStateForTests();
    }

    void Step() {
        // Raised before the frame runs, so spawns and neutral events of the same frame carry the
        // same number.
        ++frame;
        runtime->Step(kFrame);
        // The list is read after the frame, so a train that started in this frame is recorded in
        // it, with its wagons already attached.
        const auto& heads = road.trains->ListTrains();
        for (; seenTrains < heads.size(); ++seenTrains) {
            GameObject* head = heads[seenTrains].Get();
            // The track is told from the position: the left one lies at a larger z than the road
            // centre. The type is the last digit of the head's template name, so a name ending in
            // 2 gives type 2; this works for one-digit types.
            SpawnRecord r{frame, head->transform().position().z > RoadPrefab::kRoadCenterZ,
                          TemplateName(*head).back() - '0', {}, {}, head};
            // Wagons are children of the head, so they are read from its child list in order and
            // their z is an offset from the head, not a place in the world.
            for (engine::Transform* child : head->transform().children()) {
                r.wagons.push_back(TemplateName(child->gameObject()));
                r.wagonZ.push_back(child->localPosition().z);
            }
            spawns.push_back(std::move(r));
        }
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Listeners have run by the time RaiseEvent returns: tests read the timers and the train list
    // straight after the call, without a frame in between.
    void BoardBuild() { EventController::RaiseEvent(GameEvent::SPAWN_UNITS); }
    void FightButton() { EventController::RaiseEvent(GameEvent::START_FIGHT); }
    // What the battle clock does when it runs out.
    void CloseSendingWindow() {
        // With this flag cleared, the next train on each track is an endless one. Trains already
        // on their way are left alone.
        road.trains->isAllowSendArmyToArea = false;
        road.warning->ShowWarning(false);
    }
    // Board build and fight button, then `frames` frames with the window closing at 16 s.
    void Battle(int frames) {
        // The build comes before the button, as in a real round. Battle(0) just raises the two
        // events and leaves the stepping to the test.
        BoardBuild();
        FightButton();
        for (int i = 0; i < frames; ++i) {
            // The index counts frames since the fight button, not scene.frame. Battle(960) runs
            // indexes 0 to 959 and leaves the window open; a longer battle closes it before its
            // 961st step.
            if (i == kWindowCloseFrame) CloseSendingWindow();
            Step();
        }
    }
    // The pointers lead into the spawns vector. A later Step may add a record and move the
    // vector's storage, so call this again after stepping instead of keeping the result.
    std::vector<const SpawnRecord*> Track(bool isLeft) const {
        std::vector<const SpawnRecord*> out;
        for (const auto& s : spawns)
            if (s.isLeft == isLeft) out.push_back(&s);
        return out;
    }
    int CountActive(const std::string& templateName) const {
        // Looks at root objects alone: an object under a parent, such as a wagon on its head, is
        // not counted, and neither is an inactive one.
        int n = 0;
        for (GameObject* r : runtime->roots())
            if (r->activeSelf() && TemplateName(*r) == templateName) ++n;
        return n;
    }
    // Event log and state, for comparing runs.
    std::string Log() const {
        std::ostringstream out;
        // Nine significant digits are enough to tell any two different floats apart, so rounding
        // in the text cannot hide a difference between two runs.
        out.precision(9);
        for (const auto& s : spawns) {
            out << "spawn " << s.frame << (s.isLeft ? " L " : " R ") << s.type;
            for (size_t i = 0; i < s.wagons.size(); ++i) out << ' ' << s.wagons[i] << '@' << s.wagonZ[i];
            out << '\n';
        }
        for (const auto& n : recorder->neutral)
            out << "neutral " << n.frame << ' ' << n.payload.isLeft << ' ' << n.payload.runTime << ' '
                << n.payload.startPosition.x << ' ' << n.payload.endPosition << '\n';
        // Start value for folding the root positions into one number. Each step depends on the one
        // before, so the order of the roots counts as well as their places.
        uint64_t hash = 1469598103934665603ull;
        for (GameObject* r : runtime->roots()) {
            const engine::Vector3 p = r->transform().position();
            for (float f : {p.x, p.y, p.z}) {
                uint32_t bits;
                // The raw bits are hashed, not the printed value, so a difference in the last bit
                // of a coordinate already changes the result.
                std::memcpy(&bits, &f, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        // The predictor's speed is kept outside the scene objects, so the position hash would not
        // show a difference in it.
        out << "hash " << hash << ' ' << road.predictor->trainSpeed << '\n';
        return out.str();
    }
};

// Length of one run from the left end to the right end: 28 units, which a train of 4 s covers at 7
// units a second.
constexpr float kDistance = RoadPrefab::kRightX - RoadPrefab::kLeftX;

// ---- trains

// Each train starts on the first frame whose counter reaches the time drawn for it: the first one
// from the fight button, the next ones from the previous train on the same track.
TEST(RoadTrains, EachTrainStartsWhenItsTrackCounterReachesTheDrawnTime) {
    RoadScene scene(7);
    scene.BoardBuild();
    scene.FightButton();
    Quenzo::TrainController& trains = *scene.road.trains;
    // Index 0 is the left track and 1 the right one. The fight button has already drawn both
    // times, so they can be read before the first step.
    float next[2] = {trains.LeftTimer().timeNextSpawn, trains.RightTimer().timeNextSpawn};
    EXPECT_GE(next[0], 2.0f);
    EXPECT_LE(next[0], 4.0f);
    EXPECT_GE(next[1], 3.0f);
    EXPECT_LE(next[1], 5.0f);
    // The test's own copies of the track counters. They advance by one frame after each step, as
    // the controller's are expected to.
    float counter[2] = {0.0f, 0.0f};
    int started[2] = {0, 0};
    for (int i = 0; i < 30 * 60; ++i) {
        const size_t before = scene.spawns.size();
        scene.Step();
        for (int t = 0; t < 2; ++t) counter[t] += kFrame;
        // Both tracks can start a train in the same frame, so each new record is checked against
        // its own track.
        for (size_t k = before; k < scene.spawns.size(); ++k) {
            const int t = scene.spawns[k].isLeft ? 0 : 1;
            SCOPED_TRACE(testing::Message() << "track " << t << " train " << started[t]);
            // The start must fall on the first frame at or past the drawn time. A draw of 2.51 s
            // is 150.6 frames, so the train comes on frame 151, at about 2.517 s.
            EXPECT_GE(counter[t], next[t] - 1e-4f);
            EXPECT_LT(counter[t], next[t] + kFrame - 1e-4f);
            // By the end of the spawn frame the controller has drawn the time of the following
            // train, so the timer now holds the next interval, between 6 and 10 s.
            next[t] = t == 0 ? trains.LeftTimer().timeNextSpawn : trains.RightTimer().timeNextSpawn;
            EXPECT_GE(next[t], 6.0f);
            EXPECT_LE(next[t], 10.0f);
            // The next interval is measured from the spawn frame, which itself counts as zero.
            counter[t] = 0.0f;
            ++started[t];
        }
    }
    // Even the longest draws give three trains in 30 s: at about 4, 14 and 24 s on the left, and
    // at 5, 15 and 25 s on the right.
    EXPECT_GE(started[0], 3);
    EXPECT_GE(started[1], 3);
}

// Pairs trains and events by order. The delay is the same for each normal train, so events arrive
// in the order of the spawns. The battle ends just before the window would close, which keeps
// endless trains out.
TEST(RoadTrains, NormalTrainsRaiseTheNeutralEventAfterOneSeventyFiveSeconds) {
    RoadScene scene(3);
    scene.Battle(kWindowCloseFrame);
    const Quenzo::TrainController& trains = *scene.road.trains;
    ASSERT_GE(scene.spawns.size(), 3u);
    const auto& events = scene.recorder->neutral;
    size_t e = 0;
    for (const SpawnRecord& s : scene.spawns) {
        // 105 frames are 1.75 s. Records are in frame order, so once one train is too recent the
        // ones after it are too, and the loop can stop.
        if (s.frame + 105 > scene.frame) break;  // its event is still to come
        SCOPED_TRACE(testing::Message() << "train of frame " << s.frame);
        ASSERT_LT(e, events.size());
        const NeutralRecord& n = events[e++];
        // The centre is 104 frames and the tolerance a little over one, so gaps of 103, 104 and
        // 105 frames pass. The extra hundredth absorbs float rounding.
        EXPECT_NEAR((n.frame - s.frame) * kFrame, 1.75f - kFrame, kFrame * 1.01f);
        EXPECT_EQ(n.payload.isLeft, s.isLeft);
        const engine::Vector3 start = s.isLeft ? trains.OriginPosLeft() : trains.OriginPosRight();
        EXPECT_EQ(n.payload.startPosition, start);
        EXPECT_EQ(n.payload.endPosition, s.isLeft ? RoadPrefab::kRightX : RoadPrefab::kLeftX);
        EXPECT_GE(n.payload.runTime, 2.5f);
        EXPECT_LE(n.payload.runTime, 3.5f);
    }
    // Keeps the loop from passing without having compared anything. The first trains start by 4
    // and 5 s, so at least two events are due within 16 s.
    EXPECT_GE(e, 2u);
}

// Once the sending window is closed, the next train on each track is endless: 50 wagons, no
// neutral event, nothing more on that track for 1000 s.
TEST(RoadTrains, TrainsAfterTheSendingWindowClosesAreEndless) {
    RoadScene scene(5);
    // With this flag left trains take a fixed 4 s instead of a drawn time. The endless left run is
    // then exactly 400 s, and its speed can be checked as a number.
    Pool::Get<Game>()->isEnemyAI = true;
    // Twelve seconds after the closing are enough for both tracks, as the longest interval between
    // two trains is 10 s.
    scene.Battle(kWindowCloseFrame + 12 * 60);
    const Quenzo::TrainController& trains = *scene.road.trains;
    for (bool isLeft : {true, false}) {
        SCOPED_TRACE(isLeft ? "left" : "right");
        const auto track = scene.Track(isLeft);
        ASSERT_FALSE(track.empty());
        const SpawnRecord& last = *track.back();
        ASSERT_GT(last.frame, kWindowCloseFrame);
        EXPECT_EQ(last.wagons.size(), 50u);
        // Reading the second last record needs two trains on the track. The first starts within 5
        // s of the button, long before the window closes, and the endless one follows.
        EXPECT_LE(track[track.size() - 2]->frame, kWindowCloseFrame) << "one endless train only";
        EXPECT_EQ((isLeft ? trains.LeftTimer() : trains.RightTimer()).timeNextSpawn, 1000.0f);
        for (const auto& n : scene.recorder->neutral) EXPECT_LT(n.frame, last.frame);
        ASSERT_TRUE(last.head) << "still running";
    }
    // The left one takes 400 s for 101 track lengths; the predictor knows its speed.
    EXPECT_FLOAT_EQ(scene.road.predictor->trainSpeed, 101.0f * kDistance / 400.0f);
    const SpawnRecord& left = *scene.Track(true).back();
    // The spawn frame already moves the train, so it is counted too; that is the added 1. The
    // speed is 101 * 28 / 400 = 7.07 units a second.
    const float elapsed = static_cast<float>(scene.frame - left.frame + 1) * kFrame;
    EXPECT_NEAR(left.head->transform().position().x, RoadPrefab::kLeftX + 101.0f * kDistance * elapsed / 400.0f, 0.05f);
    // The right one runs 100 times its 2.5 to 3.5 s over 101 track lengths.
    GameObject* right = scene.Track(false).back()->head.Get();
    const float x0 = right->transform().position().x;
    // Sixty frames are one second, so the distance covered is the speed itself. Right trains run
    // towards smaller x, hence the old position minus the new one.
    scene.Steps(60);
    const float perSecond = x0 - right->transform().position().x;
    // 101 track lengths are 2828 units: in 350 s that is about 8.1 units a second, and in 250 s
    // about 11.3.
    EXPECT_GE(perSecond, 101.0f * kDistance / 350.0f - 0.01f);
    EXPECT_LE(perSecond, 101.0f * kDistance / 250.0f + 0.01f);
}

// Follows one left train through its whole life of 240 frames, with its spawn frame counted as the
// first.
TEST(RoadTrains, EnemyAiLeftTrainsTakeFourSecondsAndSetThePredictorSpeed) {
    RoadScene scene(9);
    Pool::Get<Game>()->isEnemyAI = true;
    scene.BoardBuild();
    scene.FightButton();
    while (scene.Track(true).empty()) scene.Step();
    EXPECT_FLOAT_EQ(scene.road.predictor->trainSpeed, kDistance / 4.0f);
    // 7 units a second: after 2 s (counting its spawn frame) the head is half-way.
    GameObject* head = scene.Track(true).front()->head.Get();
    // The spawn frame plus 119 makes 120 frames, or 2 s. The head has then covered 14 of its 28
    // units.
    scene.Steps(119);
    EXPECT_NEAR(head->transform().position().x, RoadPrefab::kLeftX + kDistance / 2.0f, 0.01f);
    // Now 239 frames have passed, one short of the full run, so the head must still be active. The
    // single step after this one ends the run.
    scene.Steps(119);
    EXPECT_TRUE(head->activeInHierarchy());
    scene.Step();
    EXPECT_FALSE(head->activeInHierarchy()) << "back in the pool after 4 s (240 frames)";
}

// Wagons by head type: types 0 and 1 pull the two list wagons 13.2 apart from -14.5, types 2 and 3
// their own blue or green wagon 17.45 apart from -18.45.
TEST(RoadTrains, WagonsSitBehindTheirHeadByType) {
    RoadScene scene(11);
    Quenzo::TrainController& trains = *scene.road.trains;
    // Pairs of head type and wagon count that occurred, used at the end to show that the loop
    // covered all twelve combinations.
    std::set<std::pair<int, size_t>> seen;
    for (int i = 0; i < 60; ++i) {
        // Calls the controller directly, so the timers and the battle play no part. Tracks
        // alternate, and the step after each call lets the scene record the train.
        trains.SpawnNewTrain(i % 2 == 0, false);
        scene.Step();
    }
    for (const SpawnRecord& s : scene.spawns) {
        SCOPED_TRACE(testing::Message() << "type " << s.type);
        seen.insert({s.type, s.wagons.size()});
        ASSERT_LE(s.wagons.size(), 2u);
        for (size_t i = 0; i < s.wagons.size(); ++i) {
            const bool isLong = s.type >= 2;
            // The second wagon is one spacing further back: -18.45 - 17.45 = -35.9 for the long
            // types, and -14.5 - 13.2 = -27.7 for the others.
            EXPECT_FLOAT_EQ(s.wagonZ[i], isLong ? (i == 0 ? -18.45f : -35.9f) : (i == 0 ? -14.5f : -27.7f));
            if (s.type == 2) EXPECT_EQ(s.wagons[i], "WagonBlue");
            if (s.type == 3) EXPECT_EQ(s.wagons[i], "WagonGreen");
            if (!isLong) EXPECT_TRUE(s.wagons[i] == "Wagon0" || s.wagons[i] == "Wagon1") << s.wagons[i];
        }
    }
    // Types and counts are drawn at random, so this holds for the chosen seed and 60 trains. A
    // change in the number or order of random draws may call for another seed or more trains.
    for (int type = 0; type < 4; ++type)
        for (size_t count = 0; count < 3; ++count) EXPECT_TRUE(seen.count({type, count})) << type << " " << count;
}

// After a board build mid-run every head and wagon is back in its pool once, and none carries a
// wagon into its next run.
TEST(RoadTrains, BoardBuildReturnsEveryHeadAndWagonOnce) {
    RoadScene scene(13);
    scene.Battle(0);
    // Waits for a train with two wagons that still exists, so that the board build has a full
    // train to take apart.
    while (std::none_of(scene.spawns.begin(), scene.spawns.end(),
                        [](const SpawnRecord& s) { return s.wagons.size() == 2 && s.head; }))
        scene.Step();
    scene.Step();
    scene.BoardBuild();
    EXPECT_TRUE(scene.road.trains->ListTrains().empty());
    std::set<GameObject*> taken;
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    const auto& t = *scene.road.trains;
    // The pool keeps separate free objects for each template, so the two coloured wagons, the
    // heads and the list wagons must all be asked for.
    std::vector<GameObject*> templates = {t.m_BlueTransWagon.Get(), t.m_GreenTransWagon.Get()};
    for (const auto& h : t.m_ListTrainHeadObj) templates.push_back(h.Get());
    for (const auto& w : t.m_ListTrainWagonObj) templates.push_back(w.Get());
    size_t expected = 0;
    for (GameObject* tmpl : templates) {
        // Read before taking, since each Take lowers the count. Taking exactly this many empties
        // the free objects of the template.
        const size_t n = pool.FreeCount(tmpl);
        expected += n;
        for (size_t i = 0; i < n; ++i) {
            GameObject* g = pool.Take(tmpl);
            // Other children of a head are allowed; the check concerns names that begin with
            // Wagon. A wagon left under its head would run along on the next trip.
            for (engine::Transform* child : g->transform().children())
                EXPECT_EQ(TemplateName(child->gameObject()).rfind("Wagon", 0), std::string::npos)
                    << g->name << " kept " << child->gameObject().name;
            taken.insert(g);
        }
        EXPECT_EQ(pool.FreeCount(tmpl), 0u);
    }
    // An object returned twice would be handed out twice. The set would hold it once and end up
    // smaller than the number of takes.
    EXPECT_EQ(taken.size(), expected) << "N takes give N distinct objects";
    // An upper limit: a train with two wagons counts as three objects. Reuse between trains makes
    // the real number smaller, so the free objects may be fewer but not more.
    size_t made = 0;
    for (const SpawnRecord& s : scene.spawns) made += 1 + s.wagons.size();
    EXPECT_GE(made, expected);
    EXPECT_GT(expected, 0u);
}

TEST(RoadTrains, BoardBuildBeforeOneSeventyFiveSecondsRaisesNoNeutralEvent) {
    RoadScene scene(17);
    scene.Battle(0);
    while (scene.spawns.empty()) scene.Step();
    // The train is now in its 60th frame, one second old, and its event is still 0.75 s away. The
    // seed has to keep the other track's first train out of this second.
    scene.Steps(59);
    scene.BoardBuild();
    scene.Steps(5 * 60);
    EXPECT_TRUE(scene.recorder->neutral.empty());
    EXPECT_EQ(scene.spawns.size(), 1u) << "no train after the board build";
}

TEST(RoadTrains, FirstLevelHasNoTrainAndNoCar) {
    RoadScene scene(19, 0);
    scene.BoardBuild();
    scene.FightButton();
    EXPECT_TRUE(scene.road.trains->isAllowSendArmyToArea) << "the window opens all the same";
    // A full minute, far beyond the longest first draws of trains and cars, so an empty record is
    // not a matter of waiting too little.
    for (int i = 0; i < 60 * 60; ++i) scene.Step();
    EXPECT_TRUE(scene.spawns.empty());
    EXPECT_FALSE(scene.road.trains->isPlaying);
    EXPECT_FALSE(scene.road.cars->isPlaying);
    EXPECT_EQ(scene.CountActive("CarRed") + scene.CountActive("CarYellow"), 0);
}

TEST(RoadTrains, SameSeedsGiveTheSameLogAndState) {
    auto run = [] {
        // The scene lives inside the lambda, so the first one is gone before the second is built.
        // Both use process-wide state and could not be compared side by side.
        RoadScene scene(23);
        Pool::Get<Game>()->isEnemyAI = true;
        scene.Battle(kWindowCloseFrame + 20 * 60);
        return scene.Log();
    };
    const std::string first = run();
    // Shows that the log has real events in it, so the comparison below cannot pass on two empty
    // logs.
    EXPECT_NE(first.find("neutral"), std::string::npos);
    EXPECT_EQ(run(), first);
}

// A head keeps one Train component: a right-track run sets its action, a left-track run clears it.
TEST(RoadTrains, HeadKeepsOneTrainComponentAcrossTracks) {
    RoadScene scene(29);
    Quenzo::TrainController& trains = *scene.road.trains;
    // With one head template left, the pool has a single kind of head to give, and the second
    // train must reuse the first one's object.
    trains.m_ListTrainHeadObj.resize(1);
    trains.SpawnNewTrain(false, false);
    GameObject* head = trains.ListTrains().back().Get();
    ASSERT_EQ(head->GetComponents<Train>().size(), 1u);
    EXPECT_TRUE(head->GetComponent<Train>()->onBecameVisible);
    // Returns the head to the pool without waiting for its run to end, so the next spawn can take
    // it at once.
    trains.RemoveAllTrains();
    trains.SpawnNewTrain(true, false);
    ASSERT_EQ(trains.ListTrains().back().Get(), head) << "the pool gives the same head back";
    EXPECT_EQ(head->GetComponents<Train>().size(), 1u);
    // The action of the right run must be gone. Otherwise a left train coming into view would
    // still run what the right one had set.
    EXPECT_FALSE(head->GetComponent<Train>()->onBecameVisible);
    trains.RemoveAllTrains();
    trains.SpawnNewTrain(false, false);
    EXPECT_EQ(head->GetComponents<Train>().size(), 1u);
    EXPECT_TRUE(head->GetComponent<Train>()->onBecameVisible);
}

// ---- the warning

TEST(RoadWarning, RightTrainShowsTheSignUntilItsHeadComesIntoView) {
    RoadScene scene(31);
    // The warning is off unless this is set. It has to be on before the train is spawned, since
    // the sign is shown during that call.
    Pool::Get<Game>()->isHaveWarningTrain = true;
    Quenzo::WarningController& warning = *scene.road.warning;
    scene.road.trains->SpawnNewTrain(false, false);
    EXPECT_TRUE(warning.IsWarningShown());
    GameObject* head = scene.road.trains->ListTrains().back().Get();
    int frames = 0;
    // The limit of 120 frames makes a sign that never hides fail the check below instead of
    // looping for ever.
    while (warning.IsWarningShown() && frames < 120) {
        scene.Step();
        ++frames;
    }
    EXPECT_LT(frames, 120);
    // Checks with the head's own collider that the sign went off because the head is in view, and
    // not for another reason.
    EXPECT_TRUE(Train::IsInView(*scene.camera, *head->GetComponent<engine::BoxCollider>()));
    // A left train does not warn; a board build hides the sign.
    scene.road.trains->SpawnNewTrain(true, false);
    EXPECT_FALSE(warning.IsWarningShown());
    scene.road.trains->SpawnNewTrain(false, false);
    EXPECT_TRUE(warning.IsWarningShown());
    scene.BoardBuild();
    EXPECT_FALSE(warning.IsWarningShown());
}

TEST(RoadWarning, SignNeverShowsWhileTheWarningIsSwitchedOff) {
    RoadScene scene(37);
    scene.Battle(30 * 60);
    ASSERT_FALSE(scene.Track(false).empty());
    EXPECT_FALSE(scene.road.warning->IsWarningShown());
    // Even a direct request must not show the sign, so the switch is checked inside ShowWarning
    // and not just where trains are spawned.
    scene.road.warning->ShowWarning(true);
    EXPECT_FALSE(scene.road.warning->IsWarningShown());
}

// The sign stands at 0.9 of the screen width on the screen line of the player's track; with the
// camera looking straight down, that line is the track's screen y.
TEST(RoadWarning, SignFollowsTheTrackLineAndKeepsItsPlaceWhenTheLineIsVertical) {
    RoadScene scene(41);
    Quenzo::WarningController& warning = *scene.road.warning;
    engine::RectTransform& rect = engine::RectTransform::Of(warning.warningImg->gameObject());
    EXPECT_FLOAT_EQ(warning.xPos, 972.0f);
    // The lower screen edge lies 12 units below the road centre and 24 units fill 1920 pixels. A
    // track 1 unit above the centre would be at 13 / 24 * 1920 = 1040.
    const float trackY = (RoadPrefab::kRightTrackZ - (RoadPrefab::kRoadCenterZ - 12.0f)) / 24.0f * 1920.0f;
    EXPECT_NEAR(rect.anchoredPosition().x, 972.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, trackY, 1e-2f);

    // Tilt the line: the sign moves to the line's point at x 972.
    warning.subWay2->transform().SetPosition({RoadPrefab::kRightX, 0.0f, RoadPrefab::kRightTrackZ + 1.0f});
    // The sign is placed during a frame, so one step must pass before the new line shows in its
    // position.
    scene.Step();
    const engine::Vector3 a = scene.camera->WorldToScreenPoint(warning.subWay1->transform().position());
    const engine::Vector3 b = scene.camera->WorldToScreenPoint(warning.subWay2->transform().position());
    // Straight-line interpolation between the two screen points, taken at x 972.
    const float expected = a.y + (b.y - a.y) * (972.0f - a.x) / (b.x - a.x);
    EXPECT_NEAR(rect.anchoredPosition().y, expected, 1e-2f);

    // A vertical screen line, then two coinciding points: the sign stays where it was.
    for (float dz : {3.0f, 0.0f}) {
        const engine::Vector3 p1 = warning.subWay1->transform().position();
        warning.subWay2->transform().SetPosition({p1.x, p1.y, p1.z + dz});
        scene.Step();
        EXPECT_NEAR(rect.anchoredPosition().y, expected, 1e-2f) << dz;
        // A division by zero would leave an infinity or a NaN in the position, and this check
        // catches either.
        EXPECT_TRUE(std::isfinite(rect.anchoredPosition().x));
    }
}

// ---- cars

TEST(RoadCars, CarsStartWithTheFightAndFinishTheirRunAfterABoardBuild) {
    RoadScene scene(43);
    scene.BoardBuild();
    Quenzo::CarController& cars = *scene.road.cars;
    // The board build draws the right lane's first time. The fight button draws the left one and
    // must leave this value as it is.
    const float rightReset = cars.RightTimer().timeNextSpawn;
    EXPECT_GE(rightReset, 4.0f);
    EXPECT_LE(rightReset, 7.0f);
    scene.FightButton();
    EXPECT_EQ(cars.RightTimer().timeNextSpawn, rightReset);
    const float firstLeft = cars.LeftTimer().timeNextSpawn;
    EXPECT_GE(firstLeft, 2.0f);
    EXPECT_LE(firstLeft, 4.0f);
    int frames = 0;
    while (scene.CountActive("CarRed") + scene.CountActive("CarYellow") == 0) {
        scene.Step();
        ++frames;
    }
    // The first car is the left one: its draw is at most 4 s, while the right lane waits at least
    // 4 s. The left timer is therefore the one to compare.
    EXPECT_NEAR(frames * kFrame, firstLeft, kFrame * 1.01f);
    GameObject* car = nullptr;
    for (GameObject* r : scene.runtime->roots())
        if (r->activeSelf() && TemplateName(*r).rfind("Car", 0) == 0) car = r;
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->transform().position().z, 6.7f);
    // Unlike trains, which a board build sends back to the pool, a car already on the road
    // finishes its run. The build just stops new ones.
    scene.BoardBuild();
    EXPECT_FALSE(cars.isPlaying);
    scene.Step();
    EXPECT_GT(car->transform().position().x, RoadPrefab::kLeftX) << "it keeps driving";
    // Long enough for the car to reach the right end. A new car in this time would show in the
    // count below.
    scene.Steps(4 * 60);
    EXPECT_FALSE(car->activeInHierarchy()) << "back in the pool at the right end";
    EXPECT_EQ(scene.CountActive("CarRed") + scene.CountActive("CarYellow"), 0);
}

}  // namespace
