/*
 * Lets the game play itself for a set number of level ends and checks its state on the way. Run
 * prepares the process-wide state (random sources, wall clock, upload client factory, preference
 * store), builds the scene and hands it to a Driver, whose Play steps the runtime frame by frame.
 * The Driver hears of level set-ups and level ends through an observer on raised events and notes
 * the first broken rule; the loop turns it into an exit status once the frame is over. Both clocks
 * are advanced by hand, so game time does not follow the speed of the machine.
 */
#include "scene/AutoPlayRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "battle/BaseCharacter.h"
#include "battle/BattleStateHash.h"
#include "battle/Fnv1a.h"
#include "battle/GameController.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "devtools/AutoPlayController.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/WebRequest.h"
#include "scene/GameScene.h"
#include "services/DataController.h"
#include "services/DeveloperUploadRest.h"
#include "services/IDeveloperUploadClient.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/GroupUnit.h"
#include "state/PlayerSecret.h"
#include "state/UnitValueConfig.h"

namespace fs = std::filesystem;
using Quenzo::Game;
using Quenzo::PlayerSecret;
using State = GameController::GameState;

namespace {

// Valid positions are 0 to 39.
constexpr int kBoardPositions = 40;

// Forwards to the upload client of the run and counts the uploads.
class CountingUploadClient : public Quenzo::IDeveloperUploadClient {
public:
    // The counter belongs to the caller and must outlive this client; Run declares it ahead of the
    // runtime for that reason.
    CountingUploadClient(std::unique_ptr<Quenzo::IDeveloperUploadClient> inner, int& puts)
        : m_Inner(std::move(inner)), m_Puts(puts) {}
    void LoginEmail(const std::string& email, const std::string& password, std::function<void(bool)> result) override {
        m_Inner->LoginEmail(email, password, std::move(result));
    }
    bool IsLogin() override { return m_Inner->IsLogin(); }
    std::string UserId() override { return m_Inner->UserId(); }
    void OpenDatabase() override { m_Inner->OpenDatabase(); }
    bool HasDatabase() override { return m_Inner->HasDatabase(); }
    void Put(const std::vector<std::string>& nodes, const std::string& json) override {
        // Counted before forwarding, so the total is of uploads attempted, whatever the inner
        // client does with them.
        ++m_Puts;
        m_Inner->Put(nodes, json);
    }

private:
    std::unique_ptr<Quenzo::IDeveloperUploadClient> m_Inner;
    int& m_Puts;
};

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// The record's stored form without the stamp written after the save.
nlohmann::ordered_json WithoutOfflineTime(const PlayerSecret& record) {
    nlohmann::ordered_json j = record.ToJson();
    j.erase("lastOfflineTime");
    return j;
}

// The first field whose stored value differs, with both values; empty when equal.
std::string FirstDifference(const nlohmann::ordered_json& saved, const nlohmann::ordered_json& live) {
    // Once every live key has been found in the saved record, equal sizes prove that both hold the
    // same keys. A field only the saved record has shows up in the size check alone: 2 live fields
    // against 3 saved ones.
    for (auto it = live.begin(); it != live.end(); ++it) {
        const auto at = saved.find(it.key());
        if (at == saved.end()) return it.key() + " is not in the saved record";
        if (*at != it.value()) return it.key() + " saved " + at->dump() + ", live " + it.value().dump();
    }
    return saved.size() == live.size() ? std::string() : std::string("the saved record has other fields");
}

// Keeps references to the options, the streams and the upload count, so these must outlive it. The
// event handlers use m_Gc and m_Player unchecked; Play sets both before it installs the observer.
class Driver {
public:
    Driver(const AutoPlayOptions& options, std::ostream& out, std::ostream& err, std::ofstream& events, const int& uploads)
        : m_Options(options), m_Out(out), m_Err(err), m_Events(events), m_Uploads(uploads) {}

    int Play(GameScene& scene);

private:
    void OnRaise(std::string_view gameEvent, const Quenzo::EventParam& param, bool afterListeners);
    void OnSetUp();
    void OnLevelEnd(bool isWin);
    void CheckBoard();
    void Breach(const std::string& what);
    void DumpState(std::ostream& to);
    void AdvanceFrame(engine::Runtime& runtime);
    uint64_t FinalHash() const;
    int HighestTier() const;

    const AutoPlayOptions& m_Options;
    std::ostream& m_Out;
    std::ostream& m_Err;
    std::ofstream& m_Events;
    const int& m_Uploads;
    GameController* m_Gc = nullptr;
    PlayerSecret* m_Player = nullptr;
    std::string m_Breach;
    int m_Exceptions = 0;
    int m_LevelEnds = 0, m_Wins = 0, m_Losses = 0;
    // Zero-based level index taken at the last set-up; the printed level is one higher.
    int m_LevelAtSetUp = -1;
    std::optional<int> m_ExpectedLevel;  // the next set-up's level after a level end
    // Set during the raise and used up by Play after the frame, so the board is checked when the
    // whole frame has run.
    bool m_CheckBoard = false;
    // The record as it stood just before the listeners of the level set-up ran, to compare with
    // what was stored.
    nlohmann::ordered_json m_RecordAtSave;
    // Game time of the last level end, 0 before the first; both the printed level length and the
    // stall limit count from here.
    double m_LastEndTime = 0.0;
    int64_t m_DeviceRemainderNs = 0;
};

void Driver::Breach(const std::string& what) {
    // Keeps the first breach only, since later ones may merely follow from it. The text must not
    // be empty, as an empty m_Breach means that nothing is wrong.
    if (m_Breach.empty()) m_Breach = what;
}

void Driver::OnRaise(std::string_view gameEvent, const Quenzo::EventParam& param, bool afterListeners) {
    if (!afterListeners) {
        // The data controller, first of the listeners, saves the record as it stands now.
        if (gameEvent == Quenzo::GameEvent::INIT_LEVEL) m_RecordAtSave = WithoutOfflineTime(*m_Player);
        return;
    }
    // Written in the call after the listeners only, so a raise gives one line, such as "f12" and
    // the event's name for frame 12. If the log could not be opened, the run goes on without it.
    if (m_Events) m_Events << 'f' << engine::Time::frameCount() << ' ' << gameEvent << '\n';
    if (gameEvent == Quenzo::GameEvent::INIT_LEVEL) {
        OnSetUp();
    } else if (gameEvent == Quenzo::GameEvent::GAME_OVER) {
        bool isWin = false;
        // A payload that does not read becomes a breach instead of leaving the observer as an
        // exception; the level end is still counted, as a loss.
        try {
            isWin = Quenzo::Events::GameOverIsWin(param);
        } catch (const std::exception& e) {
            Breach(std::string("the game-over payload does not read: ") + e.what());
        }
        OnLevelEnd(isWin);
    }
}

// Right after the raise: the data controller has saved the record and stamped the offline time.
void Driver::OnSetUp() {
    const PlayerSecret& player = *m_Player;
    if (m_ExpectedLevel && player.level != *m_ExpectedLevel)
        Breach("the level after the level end is " + std::to_string(player.level + 1) + ", expected " +
               std::to_string(*m_ExpectedLevel + 1));
    // Clearing the expectation also lets the loop in Play finish after the last level end. A
    // set-up with no level end before it is not compared.
    m_ExpectedLevel.reset();
    m_LevelAtSetUp = player.level;
    auto* data = Controllers::Get<Quenzo::DataController>();
    Root::IDataService* store = data ? data->DataService() : nullptr;
    std::optional<PlayerSecret> saved;
    // A missing data controller or data service leaves saved empty and is reported like an
    // unreadable record. The comparison uses the snapshot instead of the live record, because
    // listeners that run after the save may have changed the player by now.
    if (store) saved = store->TryGetObject<PlayerSecret>(Quenzo::DataController::PLAYER_DATA_KEY);
    if (!saved)
        Breach("the record saved at the level set-up does not read back");
    else if (const std::string diff = FirstDifference(WithoutOfflineTime(*saved), m_RecordAtSave); !diff.empty())
        Breach("the record saved at the level set-up reads back different: " + diff);
    m_CheckBoard = true;
}

void Driver::OnLevelEnd(bool isWin) {
    ++m_LevelEnds;
    (isWin ? m_Wins : m_Losses) += 1;
    const bool bonus = m_Gc->levelType == GameController::LevelType::BonusBoss;
    // A win or any bonus boss level moves on by one, other losses repeat the level: from index 4 a
    // win expects 5, a loss 4, a lost bonus boss 5.
    m_ExpectedLevel = m_LevelAtSetUp + ((isWin || bonus) ? 1 : 0);
    const double now = engine::Time::timeAsDouble();
    // Counts owned slots, empty ones included.
    size_t slots = 0;
    for (const auto& g : m_Player->groups)
        if (g) ++slots;
    m_Out << "level " << m_LevelAtSetUp + 1 << ": " << (isWin ? "won" : "lost") << (bonus ? " (bonus boss)" : "") << ", "
          << Seconds(now - m_LastEndTime) << " s, game time " << Seconds(now) << " s, gold " << m_Gc->Balance()
          << ", slots " << slots << ", highest tier " << HighestTier() << "\n";
    m_LastEndTime = now;
}

int Driver::HighestTier() const {
    int highest = 0;
    // Tiers are stored from 0 and reported from 1, so 0 is left to mean that no group has units.
    for (const auto& g : m_Player->groups)
        if (g && !g->IsEmpty()) highest = std::max(highest, static_cast<int>(g->unitTier) + 1);
    return highest;
}

// Runs through all the rules even after one has failed; Breach keeps the first. It only reads the
// state, so it does not alter the course of the run.
void Driver::CheckBoard() {
    const PlayerSecret& player = *m_Player;
    const std::string at = " at the set-up of level " + std::to_string(player.level + 1);
    if (m_Gc->Balance() < 0) Breach("the balance is " + std::to_string(m_Gc->Balance()) + at);
    Game& game = *Quenzo::Pool::Get<Game>();
    std::set<int> positions;
    std::set<const engine::Component*> boardUnits;
    for (const auto& g : player.groups) {
        if (!g) continue;
        // The range is tested first, so a position off the board never enters the set. Empty
        // groups must pass this too, as they also take up a position.
        if (g->position < 0 || g->position >= kBoardPositions || !positions.insert(g->position).second)
            Breach("board position " + std::to_string(g->position) + " is off the board or repeated" + at);
        if (g->IsEmpty()) continue;
        if (static_cast<int>(g->unitTier) > static_cast<int>(Game::maxUnitTier))
            Breach("a group above the highest tier at position " + std::to_string(g->position) + at);
        // The class is looked up before its row is asked for; an unknown class leaves row null,
        // which is reported below as a row of -1 units.
        const UnitValueConfig* row =
            game.unitClassData.ContainsKey(g->unitClass) ? game.GetUnitTypeData(g->unitClass, g->unitTier) : nullptr;
        // Counts the handles that still give a unit, not the length of the list, and this number
        // must match the row's unitCount exactly.
        int live = 0;
        for (const auto& h : g->listUnits)
            if (const engine::Component* u = h.Get()) {
                ++live;
                if (!boardUnits.insert(u).second) Breach("a unit stands in two groups" + at);
            }
        if (!row || live != row->unitCount)
            Breach("the group at position " + std::to_string(g->position) + " holds " + std::to_string(live) +
                   " units, its row " + std::to_string(row ? row->unitCount : -1) + at);
    }
    // Pooled units: free (inactive, in the pool once) or live (listed once), never both.
    std::set<const engine::GameObject*> live;
    for (size_t i = 0; i < m_Gc->listUnit.size(); ++i)
        if (const BaseCharacter* u = m_Gc->listUnit[i])
            if (!live.insert(&u->gameObject()).second) Breach("a unit is listed twice on the field" + at);
    // Units are compared by their game object, the form in which the pool returns its free
    // instances, so one set serves both this check and the pool check below.
    for (const engine::Component* u : boardUnits)
        if (!live.count(&u->gameObject())) Breach("a board unit is not on the field's list" + at);
    // One set spans all templates, so an instance waiting in the pools of two templates is caught
    // as well.
    std::set<const engine::GameObject*> free;
    for (const auto& t : m_Gc->unitTemplates) {
        const BaseCharacter* templ = t.Get();
        if (!templ) continue;
        for (const engine::GameObject* g : engine::ObjectPool::Instance().FreeInstances(&templ->gameObject())) {
            if (!free.insert(g).second) Breach("a unit waits in its pool twice" + at);
            if (live.count(g)) Breach("a live unit waits in its pool" + at);
            if (g->activeInHierarchy()) Breach("a unit waiting in its pool is in the scene" + at);
        }
    }
}

void Driver::DumpState(std::ostream& to) {
    to << "autoplay: state at frame " << engine::Time::frameCount() << ", game time " << Seconds(engine::Time::timeAsDouble())
       << " s: level " << m_Player->level + 1 << ", battle state " << static_cast<int>(m_Gc->currentGameState) << ", gold "
       << m_Gc->Balance() << ", " << m_Gc->listAlly.size() << " allies, " << m_Gc->listEnemy.size() << " enemies, "
       << m_Gc->listUnit.size() << " units on the field, time scale " << engine::Time::timeScale() << ", hold "
       << (m_Gc->isHoldFight ? "on" : "off") << ", card " << (m_Gc->IsCardOpen() ? "open" : "closed") << "\n";
    // Shows the length of each unit list, including handles that no longer give a unit, so it can
    // be higher than the count in a breach message.
    for (const auto& g : m_Player->groups)
        if (g)
            to << "  group " << g->position << ": class " << static_cast<int>(g->unitClass) << " tier "
               << static_cast<int>(g->unitTier) + 1 << ", " << g->listUnits.size() << " units\n";
}

// One frame whose scaled time ends exactly past the next fixed step; the device clock follows the
// unscaled time.
void Driver::AdvanceFrame(engine::Runtime& runtime) {
    const engine::TimeState& t = engine::Time::State();
    const int64_t step = engine::Time::SecondsToNanoseconds(t.fixedDeltaTime);
    const double scale = t.timeScale;
    // At time scale 0 the scaled time cannot reach the next step, so the frame simply lasts one
    // unscaled step and the device clock still moves on.
    int64_t raw = step;
    if (scale > 0.0) {
        // Scaled time still missing to the next fixed step. With a step of 20 ms, fixed time at 40
        // ms and scaled time at 45 ms, 15 ms are missing, which at scale 2 takes 7.5 ms of raw
        // time. The lower bound of 1 ns keeps the clock moving forward.
        const int64_t need = std::max<int64_t>(1, t.fixedNs + step - t.scaledNs);
        // Rounding down can fall short, and the loop below makes up for it: 10 ns at scale 3 give
        // 3, which reaches only 9, so raw becomes 4.
        raw = std::max<int64_t>(1, static_cast<int64_t>(std::floor(static_cast<double>(need) / scale)));
        // The runtime scales each frame's span with rounding: take the shortest span reaching the step.
        while (engine::Time::SecondsToNanoseconds(static_cast<double>(raw) * 1e-9 * scale) < need) ++raw;
    }
    runtime.manualClock()->AdvanceNanoseconds(raw);
    m_DeviceRemainderNs += raw;
    // The part below one tick is carried to the next frame so that the device clock does not fall
    // behind. A frame of 16,666,667 ns gives 166,666 ticks and leaves 67 ns.
    const int64_t ticks = m_DeviceRemainderNs / 100;  // device ticks of 100 ns
    m_DeviceRemainderNs -= ticks * 100;
    // Moved before the frame runs, so code in the frame already reads the new device time.
    if (ticks > 0) engine::WallClock::Advance(engine::TimeSpan::FromTicks(ticks));
    runtime.Frame();
}

// The order of the values is part of the result, so adding or moving one changes every hash. Frame
// count and exact scaled time go in as well: two runs that reach the same board in a different
// number of frames differ.
uint64_t Driver::FinalHash() const {
    Fnv1a h;
    h.Text(WithoutOfflineTime(*m_Player).dump());
    h.Value(m_Gc->Balance());
    h.Value(static_cast<int>(m_Gc->currentGameState));
    h.Value(engine::Time::frameCount());
    h.Value(engine::Time::State().scaledNs);
    for (size_t i = 0; i < m_Gc->listUnit.size(); ++i)
        if (const BaseCharacter* u = m_Gc->listUnit[i]) BattleStateHash::Unit(h, *u);
    BattleStateHash::RandomSources(h);
    return h.hash();
}

int Driver::Play(GameScene& scene) {
    engine::Runtime& runtime = engine::Runtime::Require();
    m_Gc = scene.gameController;
    m_Player = Quenzo::Pool::Get<PlayerSecret>();
    // Exceptions caught by the engine are known here only by their log text. Both tests ask
    // whether the message starts with the given words, so a change of that wording in the engine
    // must be made here too.
    const int logSink = engine::Log::AddSink([this](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error &&
            (e.message.rfind("exception in ", 0) == 0 || e.message.rfind("unknown exception in ", 0) == 0))
            ++m_Exceptions;
    });
    Quenzo::EventController::SetRaiseObserver(
        [this](std::string_view gameEvent, const Quenzo::EventParam& param, bool after) { OnRaise(gameEvent, param, after); });
    const auto wallStart = std::chrono::steady_clock::now();
    int status = AutoPlayRun::kExitOk;
    // After the last level end, play on to the next set-up, which shows the level it advanced to.
    while (!(m_LevelEnds >= m_Options.levels && !m_ExpectedLevel)) {
        // Read before the frame, so the afterFrame callback learns the state in which the frame
        // began.
        const int stateAtStart = static_cast<int>(m_Gc->currentGameState);
        AdvanceFrame(runtime);
        if (m_Options.afterFrame) m_Options.afterFrame(stateAtStart);
        // Gives web requests up to 30 seconds of real time to settle before the next frame, so
        // that their answers depend less on network speed.
        if (m_Options.upload) engine::WebRequest::WaitIdleForTests(std::chrono::seconds(30));
        if (m_CheckBoard) {
            m_CheckBoard = false;
            CheckBoard();
        }
        // The order decides which status is reported when several things go wrong in one frame:
        // exception, then breach, then stall.
        if (m_Exceptions > 0) {
            m_Err << "autoplay: the engine's guard caught an exception (see the log above)\n";
            status = AutoPlayRun::kExitException;
            break;
        }
        if (!m_Breach.empty()) {
            m_Err << "autoplay: invariant breached: " << m_Breach << "\n";
            DumpState(m_Err);
            status = AutoPlayRun::kExitBreach;
            break;
        }
        // Measured in game time, and also in force while the run plays on from the last level end
        // to the next set-up.
        if (engine::Time::timeAsDouble() - m_LastEndTime > m_Options.stallSeconds) {
            m_Err << "autoplay: stall: no level end within " << Seconds(m_Options.stallSeconds) << " s of game time\n";
            DumpState(m_Err);
            status = AutoPlayRun::kExitStall;
            break;
        }
    }
    // The observer and the log sink both capture this Driver and must be gone before it is
    // destroyed. The loop leaves through its condition or a break, so each of these exits passes
    // here.
    Quenzo::EventController::SetRaiseObserver(nullptr);
    engine::Log::RemoveSink(logSink);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = engine::Time::timeAsDouble();
    m_Out << "autoplay: " << m_LevelEnds << " level ends, " << m_Wins << " won, " << m_Losses << " lost; final level "
          << m_Player->level + 1 << " (index " << m_Player->level << "), gold " << m_Gc->Balance() << "\n";
    char speed[64];
    // A wall time of 0 prints 0.0 instead of dividing by it.
    std::snprintf(speed, sizeof speed, "%.1f", wall > 0.0 ? game / wall : 0.0);
    m_Out << "autoplay: " << engine::Time::frameCount() << " frames, game time " << Seconds(game) << " s, wall time "
          << Seconds(wall) << " s, \u00d7" << speed << " real time\n";
    m_Out << "autoplay: uploads " << m_Uploads << "\n";
    char hash[32];
    // Padded to 16 digits, so that hashes of different runs line up as text.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, FinalHash());
    m_Out << "autoplay: final-state hash " << hash << "\n";
    return status;
}

}  // namespace

int AutoPlayRun::Run(const AutoPlayOptions& options, std::ostream& out, std::ostream& err) {
    engine::DateTime start;
    // Tested before anything is touched: a bad start time leaves no folder behind and the
    // process-wide state as it was.
    if (!engine::DateTime::TryParseIso(options.startTime, start)) {
        err << "skirmish: --start-time \"" << options.startTime << "\" is not a date and time (yyyy-MM-ddTHH:mm:ss)\n";
        return kExitBadOption;
    }
    fs::path folder = options.dataFolder;
    const bool temporary = folder.empty();
    if (temporary) {
        // The process id keeps runs going on at the same time apart. A folder left under the same
        // id is cleared first, or its saved player would be carried into this run.
        folder = fs::temp_directory_path() / ("skirmish-autoplay-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::error_code ec;
    fs::create_directories(folder, ec);

    RandomUtils::SeedAllSources(options.seed);
    // Marks the given time as UTC without converting it: 12:00 stays 12:00.
    engine::WallClock::SetManual(engine::DateTime::SpecifyKind(start, engine::DateTimeKind::Utc), engine::TimeSpan());
    int uploads = 0;
    // A copy of the factory in place before the run, put back at the end because the replacement
    // refers to the local upload counter.
    auto inner = Quenzo::DataController::UploadClientFactory();
    const bool upload = options.upload;
    Quenzo::DataController::UploadClientFactory() = [&uploads, upload]() -> std::unique_ptr<Quenzo::IDeveloperUploadClient> {
        std::unique_ptr<Quenzo::IDeveloperUploadClient> client;
        if (upload)
            client = std::make_unique<Quenzo::DeveloperUploadRest>();
        else
            client = std::make_unique<Quenzo::DeveloperUploadUnavailable>();
        return std::make_unique<CountingUploadClient>(std::move(client), uploads);
    };

    int status = kExitOk;
    {
        // Play fetches this runtime through Runtime::Require. The enclosing block destroys driver,
        // event log, scene and runtime, in that order, before the factory and the clock are put
        // back and a temporary folder is deleted.
        engine::Runtime runtime;
        // The switch is on before the scene wakes.
        engine::PreferenceStore::SetDataFolder(folder);
        engine::PreferenceStore::Default().SetInt(Quenzo::AutoPlayController::kPreferenceKey, 1);
        engine::PreferenceStore::Default().Save();
        GameScene scene;
        try {
            Quenzo::ConfigAssets::LoadAll();
            GameSceneOptions sceneOptions;
            // The data folder is set already: the store holds the switch.
            scene = GameScene::Build(sceneOptions);
        } catch (const engine::AssetError& e) {
            err << "skirmish: bad configuration: " << e.what() << "\n";
            Quenzo::DataController::UploadClientFactory() = inner;
            return kExitBadAsset;
        }
        // Emptied on opening, so a data folder used again holds the events of the latest run only.
        std::ofstream events(folder / kEventLogFile, std::ios::trunc);
        Driver driver(options, out, err, events, uploads);
        status = driver.Play(scene);
        out.flush();
        runtime.Quit();
        engine::PreferenceStore& store = engine::PreferenceStore::Default();
        // Looked at after Quit, so changes made while quitting are included. The save is tried
        // whatever the status, but its failure is reported only if the run itself went well; an
        // earlier failure keeps its own status.
        if (store.HasUnsavedChanges() && !store.Save() && status == kExitOk) {
            err << "skirmish: the player's data could not be saved to " << store.FilePath().string() << "\n";
            status = kExitSaveFailed;
        }
    }
    Quenzo::DataController::UploadClientFactory() = inner;
    engine::WallClock::UseSystem();
    // A folder named by the caller stays, with the player's data and the event log in it.
    if (temporary) fs::remove_all(folder, ec);
    return status;
}
