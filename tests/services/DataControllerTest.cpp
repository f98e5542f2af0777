// The data controller: first start, loading and validating a stored record, the save points, the
// backup of an unreadable record, configuration that cannot be applied, and the upload path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "services/DataController.h"
#include "services/HubTestSupport.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/JsonDocumentModule.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"



using Quenzo::DataController;
using Quenzo::PlayerSecret;

namespace {

// Runs the data controller inside an engine runtime on a real preference file and checks what it
// loads, when it saves and what it uploads. Start builds the scene with its configuration and a
// fake upload client; a level set-up or a pause then triggers a save, and StoredRecord reads the
// file through a separate store, so a missing write cannot hide behind values in memory.
// RestartProcess drops the runtime but keeps the data folder, and Start has to follow it before
// dc, upload or the other scene pointers are used again. The fake holds each sign-in result until
// the test answers it, which makes the state before the sign-in observable.
class FakeUpload : public Quenzo::IDeveloperUploadClient {
public:
    void LoginEmail(const std::string& e, const std::string& p, std::function<void(bool)> r) override {
        email = e;
        password = p;
        ++logins;
        // Kept and not called, so the login stays open until Answer. A further login replaces a
        // callback that was not answered.
        pending = std::move(r);
    }
    bool IsLogin() override { return signedIn; }
    std::string UserId() override { return "uid7"; }
    void OpenDatabase() override { ++databases; }
    bool HasDatabase() override { return databases > 0; }
    void Put(const std::vector<std::string>& nodes, const std::string& json) override { puts.emplace_back(nodes, json); }
    // signedIn changes before the callback runs, so code inside the callback already sees the new
    // state. The exchange empties `pending` first: a second Answer calls nothing, and a login
    // started from within the callback keeps its own entry.
    void Answer(bool ok) {
        signedIn = ok;
        if (pending) std::exchange(pending, nullptr)(ok);
    }
    std::string email, password;
    int logins = 0;
    int databases = 0;
    bool signedIn = false;
    std::function<void(bool)> pending;
    std::vector<std::pair<std::vector<std::string>, std::string>> puts;
};

class DataControllerTest : public services_test::SceneStoreFixture {
protected:
    void SetUp() override {
        SceneStoreFixture::SetUp();
        // Each test gets its own configuration object and may change it before Start, which passes
        // it to the controller.
        config = std::make_shared<BaseGameConfig>();
        config->defaultGroups = {Quenzo::GroupUnit(CharacterClass::PunchMan, CharacterGroupTier::Tier1, 2),
                                 Quenzo::GroupUnit(CharacterClass::PunchMan, CharacterGroupTier::Tier2, 1)};
        // Positions 2 and 1 are already taken by the two groups above, so of this list only 3
        // leads to an empty slot.
        config->defaultUnlockGroups = "1,2,3";
        // The board's class needs unit values, or the load empties its slots.
        auto punchMan = std::make_shared<Quenzo::ClassTierData>();
        punchMan->unitClass = CharacterClass::PunchMan;
        punchMan->weight = 1;
        // Every tier gets a value entry, since tests store units of Tier3 as well as the two
        // default tiers.
        for (CharacterGroupTier tier : {CharacterGroupTier::Tier1, CharacterGroupTier::Tier2, CharacterGroupTier::Tier3}) {
            punchMan->tierConfig.push_back(std::make_shared<UnitValueConfig>());
            punchMan->tierConfig.back()->unitTier = tier;
            punchMan->tierConfig.back()->unitCount = 1;
        }
        config->classTierData = {punchMan};
        config->startGold = 30;
        config->startNumberAlly = 3;
    }
    // One start: a host with the data controller first, then the hub, then a listener.
    void Start() {
        runtime->BeginLoad();
        host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        dc = engine::GameObject::Create("Data", host)->AddComponent<DataController>();
        // The configuration and the upload client are handed over between BeginLoad and EndLoad,
        // so the controller has both by the time the load is completed.
        dc->SetGameConfig(config);
        auto upload = std::make_unique<FakeUpload>();
        // The raw pointer is taken before ownership moves to the controller; it is valid only as
        // long as the controller keeps the client. `this->` is needed because the local variable
        // has the same name as the member.
        this->upload = upload.get();
        dc->SetUploadClient(std::move(upload));
        hub = engine::GameObject::Create("Services", host)->AddComponent<Quenzo::ServicesController>();
        recorder = engine::GameObject::Create("Recorder", host)->AddComponent<services_test::Recorder>("A", &events);
        runtime->EndLoad();
        Frame();
    }
    // A new process on the same data folder.
    void RestartProcess() {
        // The old runtime goes before the shared state is reset, and the new one is created only
        // afterwards, so neither sees the other's state.
        runtime.reset();
        services_test::ResetAll(DataFolder(), data.Path() / "assets");
        runtime = std::make_unique<engine::Runtime>();
    }
    // The record as stored on disk, read by a store of its own.
    std::optional<PlayerSecret> StoredRecord() {
        // A fresh store object reads the file itself, not what the controller's store holds in
        // memory.
        engine::PreferenceStore disk(PrefsFile());
        const std::string engineKey = Root::SecurityPlayerPrefs::EngineKey(DataController::PLAYER_DATA_KEY);
        if (!disk.HasKey(engineKey)) return std::nullopt;
        std::optional<std::string> text = Root::SecurityPlayerPrefs::Decipher(disk.GetString(engineKey));
        // An empty result can mean a missing key or text that cannot be deciphered, so
        // EXPECT_FALSE(StoredRecord()) alone does not tell the two apart.
        if (!text) return std::nullopt;
        return PlayerSecret::FromJsonText(*text);
    }
    // Writes each slot as class/tier@position: a Tier2 PunchMan at position 1 is "0/1@1", and an
    // empty slot at position 3 is "100/0@3". The order of the groups is kept and therefore
    // compared too.
    static std::vector<std::string> Board(const PlayerSecret& p) {
        std::vector<std::string> out;
        for (const auto& g : p.groups)
            out.push_back(std::to_string(static_cast<int>(g->unitClass)) + "/" + std::to_string(static_cast<int>(g->unitTier)) +
                          "@" + std::to_string(g->position));
        return out;
    }
    void InitLevel() { Quenzo::EventController::RaiseEvent(Quenzo::GameEvent::INIT_LEVEL); }

    std::shared_ptr<BaseGameConfig> config;
    engine::GameObject* host = nullptr;
    DataController* dc = nullptr;
    Quenzo::ServicesController* hub = nullptr;
    services_test::Recorder* recorder = nullptr;
    FakeUpload* upload = nullptr;
    // Filled by the recorder through a pointer and not emptied by Start, so a test that checks the
    // order of events clears it first.
    std::vector<std::string> events;
};

TEST_F(DataControllerTest, FirstStartBuildsANewPlayerAndSavesItAtTheFirstLevelSetUp) {
    Start();
    PlayerSecret* p = dc->GetPlayerSecret();
    // The pool must publish the very object the controller works on, not a copy; otherwise changes
    // made through one would be lost to the other.
    ASSERT_EQ(p, Quenzo::Pool::Get<PlayerSecret>());
    EXPECT_EQ(Controllers::Get<DataController>(), dc);
    // defaultGroups, then empty slots at the unlock positions they do not cover.
    EXPECT_EQ(Board(*p), (std::vector<std::string>{"0/0@2", "0/1@1", "100/0@3"}));
    EXPECT_EQ(p->safeMoney->GetValue(), 30);
    // Both unit counts start from startNumberAlly, which the fixture sets to 3.
    EXPECT_EQ(p->currentUnitCount, 3);
    EXPECT_EQ(p->currentPriceUnitCount, 3);
    EXPECT_EQ(p->version, 20190927);
    EXPECT_EQ(p->openAppCount, 1);
    ASSERT_TRUE(p->saveClaimData);
    ASSERT_TRUE(p->battlePassData);
    EXPECT_FALSE(StoredRecord()) << "nothing is saved before the first level set-up";
    InitLevel();
    std::optional<PlayerSecret> stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(Board(*stored), Board(*p));
    EXPECT_EQ(stored->safeMoney->GetValue(), 30);
    EXPECT_EQ(stored->openAppCount, 1);
}

TEST_F(DataControllerTest, OfflineTimeIsStampedAfterTheSaveAndTheTimeEventComesInside) {
    // With a manual clock, Now() stays put between the controller's stamp and the check, so the
    // two can be compared exactly.
    engine::WallClock::SetManual(engine::DateTime(2025, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc), engine::TimeSpan());
    Start();
    // Removes the start-up events, leaving only what the level set-up causes.
    events.clear();
    InitLevel();
    // The time event is raised while the controller is still handling INIT_LEVEL, before the
    // recorder gets its turn, so it is listed first.
    EXPECT_EQ(events, (std::vector<std::string>{"GamePlay.UPDATE_TIME_SERVER", "GamePlay.INIT_LEVEL"}));
    EXPECT_EQ(dc->GetPlayerSecret()->lastOfflineTime, engine::DateTime::Now());
    EXPECT_EQ(StoredRecord()->lastOfflineTime, engine::DateTime()) << "written at the next save point";
    engine::WallClock::Advance(engine::TimeSpan::FromMinutes(5));
    runtime->Pause(true);
    // The pause writes the stamp made at the level set-up, 03:04:05, and not the time of the
    // pause, 03:09:05. The advance of five minutes is what makes the two distinguishable.
    EXPECT_EQ(StoredRecord()->lastOfflineTime.ToUnixSeconds(),
              engine::DateTime(2025, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc).ToUnixSeconds());
}

TEST_F(DataControllerTest, StoredRecordKeepsItsBoardAndANegativeBalanceIsRestored) {
    Start();
    PlayerSecret* p = dc->GetPlayerSecret();
    p->groups = {std::make_shared<Quenzo::GroupUnit>(CharacterClass::PunchMan, CharacterGroupTier::Tier3, 7)};
    // A negative balance is saved as it is and replaced with startGold, 30, on the next load,
    // while the other changed fields come back unchanged.
    p->safeMoney->SetValue(-5);
    p->currentUnitCount = 9;
    p->level = 12;
    // This save point puts the changes on disk; without it the restart would lose them.
    InitLevel();
    RestartProcess();
    Start();
    p = dc->GetPlayerSecret();
    EXPECT_EQ(Board(*p), (std::vector<std::string>{"0/2@7"})) << "defaultUnlockGroups is not applied again";
    EXPECT_EQ(p->safeMoney->GetValue(), 30);
    EXPECT_EQ(p->currentUnitCount, 9);
    EXPECT_EQ(p->level, 12);
    // The first start counted 1 and saved it, and the second start adds one to the loaded count.
    EXPECT_EQ(p->openAppCount, 2);
}

TEST_F(DataControllerTest, AnOldRecordCarriesItsBalanceInMoney) {
    Root::JsonDocumentModule json;
    Root::SecurePlayerPrefsModule secure(json);
    // Written before Start, so the controller finds it as an existing record. It has no safe
    // balance, only the old `money` field, and the 470 there must win over the starting 30. The
    // version is raised to the current one on load.
    secure.SetString(DataController::PLAYER_DATA_KEY, R"({"version": 1, "money": 470, "level": 3})");
    Start();
    EXPECT_EQ(dc->GetPlayerSecret()->safeMoney->GetValue(), 470);
    EXPECT_EQ(dc->GetPlayerSecret()->level, 3);
    EXPECT_EQ(dc->GetPlayerSecret()->version, 20190927);
}

TEST_F(DataControllerTest, DebugResetWritesNothing) {
    Start();
    InitLevel();
    // Takes the file byte by byte after a normal save, so that any later write that changes it
    // shows up, whichever key it touches.
    const std::string before = [&] {
        std::ifstream in(PrefsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Set only after the first save, because the comparison needs a file with real content.
    Quenzo::Pool::Get<Quenzo::Game>()->isDebugReset = true;
    dc->GetPlayerSecret()->level = 99;
    // Level set-up, pause and quit are each tried in turn, with a changed level that would alter
    // the file if one of them saved.
    InitLevel();
    runtime->Pause(true);
    runtime->Quit();
    std::ifstream in(PrefsFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(DataControllerTest, UnreadableRecordIsKeptAsideBeforeANewPlayerIsSaved) {
    // Goes straight into the store, past the secure module, so the controller meets a value it
    // cannot read as a record.
    engine::PreferenceStore::Default().SetString(Root::SecurityPlayerPrefs::EngineKey(DataController::PLAYER_DATA_KEY),
                                                 "c2VjcmV0IHByb2dyZXNz");
    Root::JsonDocumentModule json;
    Root::SecurePlayerPrefsModule secure(json);
    // A second, readable-but-rejected record goes to the next backup key.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(dc->GetPlayerSecret()->openAppCount, 1);
    // The warning names the backup key, and the next check makes sure that the content of the
    // record stays out of the log.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayerData.Backup"));
    EXPECT_FALSE(log.Contains("c2VjcmV0IHByb2dyZXNz"));
    // Only this save writes the new player over the main key, so the old text must have been
    // copied aside before it.
    InitLevel();
    RestartProcess();
    // The backup holds the stored text exactly as it was, still unread, so nothing is lost by the
    // failed load.
    EXPECT_EQ(secure.ReadStoredText(DataController::PLAYER_DATA_BACKUP_KEY), std::optional<std::string>("c2VjcmV0IHByb2dyZXNz"));
    EXPECT_TRUE(secure.HasKey(DataController::PLAYER_DATA_KEY));

    // A record the JSON reader rejects is kept too, under the next free backup key.
    secure.SetString(DataController::PLAYER_DATA_KEY, R"({"level": "twelve"})");
    // The stored form is noted before Start, because the backup is compared with it and not with
    // the JSON. A text where level needs a number makes the record unusable.
    const std::optional<std::string> rejected = secure.ReadStoredText(DataController::PLAYER_DATA_KEY);
    Start();
    EXPECT_EQ(dc->GetPlayerSecret()->level, 0);
    EXPECT_EQ(secure.ReadStoredText("PlayerData.Backup.2"), rejected);
    // The first backup is still there: a new one takes the next free key and does not overwrite an
    // older record.
    EXPECT_EQ(secure.ReadStoredText(DataController::PLAYER_DATA_BACKUP_KEY), std::optional<std::string>("c2VjcmV0IHByb2dyZXNz"));
}

TEST_F(DataControllerTest, ConfigurationThatCannotBeAppliedIsSkipped) {
    config->defaultGroups.clear();
    // Only 4 and 5 become slots. "x" and "6.5" are skipped with a warning each, and the empty
    // piece between the commas adds no slot.
    config->defaultUnlockGroups = "4, x,5,,6.5";
    std::filesystem::create_directories(data.Path() / "assets" / "Level");
    std::filesystem::create_directories(data.Path() / "assets" / "LevelTestAB");
    // The level number is the part after the first '-': 5 and 12 are taken, with or without a
    // suffix, and x is reported. "Level" has no number at all, which leaves two entries.
    for (const char* name : {"Level-5-boss", "Level-12", "Level-x-boss", "Level"})
        std::ofstream(data.Path() / "assets" / "Level" / (std::string(name) + ".txt")) << "level text";
    std::ofstream(data.Path() / "assets" / "LevelTestAB" / "LevelAB-3-test.txt") << "ab";
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Board(*dc->GetPlayerSecret()), (std::vector<std::string>{"100/0@4", "100/0@5"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"x\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"6.5\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level/Level-x-boss"));
    Quenzo::Game* game = Quenzo::Pool::Get<Quenzo::Game>();
    EXPECT_EQ(game->levelBossAssets.Count(), 2u);
    ASSERT_NE(game->levelBossAssets.Find(5), nullptr);
    EXPECT_EQ(game->levelBossAssets.Find(5)->text, "level text");
    EXPECT_NE(game->levelBossAssets.Find(12), nullptr);
    EXPECT_NE(game->levelBossAssetsTest.Find(3), nullptr);
    // The rest of the start-up ran.
    EXPECT_EQ(dc->GetPlayerSecret()->safeMoney->GetValue(), 30);
    EXPECT_EQ(dc->GetPlayerSecret()->openAppCount, 1);
    // Bad entries do not stop the configuration itself from being published.
    EXPECT_EQ(Quenzo::Pool::Get<BaseGameConfig>(), config.get());
}

TEST_F(DataControllerTest, FeedbackCopyIsWrittenWithoutASave) {
    Start();
    dc->GetPlayerSecret()->level = 6;
    // The copy can be read back through the controller at once, but it reaches the file only with
    // a later save, which is why the last check opens the file and expects no key.
    dc->SavePlayerFeedbackData();
    std::shared_ptr<PlayerSecret> copy = dc->GetPlayerFeedbackData();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->level, 6);
    EXPECT_FALSE(engine::PreferenceStore(PrefsFile()).HasKey(Root::SecurityPlayerPrefs::EngineKey(DataController::PLAYER_FEEDBACK_DATA)));
}

TEST_F(DataControllerTest, UnitDataDownloadRunsOnlyWithTheSpreadsheetLoader) {
    Start();
    auto other = std::make_shared<BaseGameConfig>();
    // A different object in the pool serves as a marker: if the call published the configuration
    // again, the marker would be gone.
    Quenzo::Pool::Set<BaseGameConfig>(other);
    // No loader in the scene: nothing is reinstalled or re-published.
    dc->DownloadUnitData();
    EXPECT_EQ(Quenzo::Pool::Get<BaseGameConfig>(), other.get());
    // With the loader: the configuration is published again before the download starts.
    std::vector<const BaseGameConfig*> seenByDownload;
    // The hook plays the part of the loader and notes what the pool holds at that moment. One
    // entry equal to `config` shows that publishing comes first and that the download runs once.
    dc->downloadHook = [&] { seenByDownload.push_back(Quenzo::Pool::Get<BaseGameConfig>()); };
    dc->DownloadUnitData();
    EXPECT_EQ(seenByDownload, (std::vector<const BaseGameConfig*>{config.get()}));
    EXPECT_EQ(Quenzo::Pool::Get<BaseGameConfig>(), config.get());
}

TEST_F(DataControllerTest, SquadIsUploadedOnlyForAWonBattleOfTheAutoPlayBot) {
    Quenzo::Game* game = Quenzo::Pool::Get<Quenzo::Game>();
    // Without the bot: no sign-in and no upload.
    Start();
    EXPECT_EQ(upload->logins, 0);
    // The second argument says whether the battle was won, so this is a win that is not uploaded
    // because the bot is off.
    Quenzo::Events::RaiseGameOver(dc, true);
    EXPECT_TRUE(upload->puts.empty());

    RestartProcess();
    // Fetched again because the restart resets the pool, and the earlier pointer must not be used.
    game = Quenzo::Pool::Get<Quenzo::Game>();
    // Both flags are set before Start, since the sign-in is made during start-up.
    game->isAutoPlay = true;
    game->isCollectFakePvpData = true;
    // A fixed clock makes the session id predictable.
    engine::WallClock::SetManual(engine::DateTime(2025, 6, 7, 8, 9, 10, 123, engine::DateTimeKind::Utc), engine::TimeSpan());
    engine::LogCapture log;
    Start();
    ASSERT_EQ(upload->logins, 1);
    EXPECT_EQ(upload->email, Quenzo::DeveloperAccount::kDefaultEmail);
    EXPECT_EQ(upload->password, Quenzo::DeveloperAccount::kDefaultPassword);
    Quenzo::Events::RaiseGameOver(dc, true);
    EXPECT_TRUE(upload->puts.empty()) << "no database before the sign-in";
    upload->Answer(true);
    // Date and time followed by four digits of the fraction: 2025-06-07 08:09:10 gives
    // 20250607080910, and 123 ms gives 1230.
    EXPECT_EQ(dc->SessionID(), "202506070809101230");
    dc->GetPlayerSecret()->level = 4;
    Quenzo::Events::RaiseGameOver(dc, false);
    EXPECT_TRUE(upload->puts.empty()) << "a lost battle uploads nothing";
    Quenzo::Events::RaiseGameOver(dc, true);
    ASSERT_EQ(upload->puts.size(), 1u);
    // The third node is the level plus one, so level 4 is filed under "5". The last node is the
    // session id.
    EXPECT_EQ(upload->puts[0].first, (std::vector<std::string>{"data", "uid7", "5", "202506070809101230"}));
    // Three parallel arrays for classes, tiers and positions. The board 0/0@2, 0/1@1, 100/0@3
    // becomes [0,0,100], [0,1,0] and [2,1,3], with the empty slot included.
    EXPECT_EQ(upload->puts[0].second, "[[0,0,100],[0,1,0],[2,1,3]]");
    // Read back as a recorded line-up is read: slot i is (classes[i], tiers[i], positions[i]).
    const auto lineup = nlohmann::json::parse(upload->puts[0].second);
    ASSERT_EQ(lineup.size(), 3u);
    std::vector<std::string> readBack;
    for (size_t i = 0; i < lineup[0].size(); ++i)
        readBack.push_back(std::to_string(lineup[0][i].get<int>()) + "/" + std::to_string(lineup[1][i].get<int>()) + "@" +
                           std::to_string(lineup[2][i].get<int>()));
    EXPECT_EQ(readBack, Board(*dc->GetPlayerSecret()));
    // The sign-in is renewed after 3000 s of real time; the session id stays.
    runtime->Step(2999.0f);
    EXPECT_EQ(upload->logins, 1);
    // 2999 s plus 2 s passes the 3000 s limit, so the two steps bracket the moment of renewal.
    runtime->Step(2.0f);
    EXPECT_EQ(upload->logins, 2);
    upload->Answer(true);
    EXPECT_EQ(dc->SessionID(), "202506070809101230");
    EXPECT_FALSE(log.Contains(Quenzo::DeveloperAccount::kDefaultPassword));
}

}  // namespace

namespace {
// An empty component type is enough, because the controller takes the finder's result as a plain
// engine::Component.
class SceneBattleController : public engine::Component {};
}  // namespace

TEST_F(DataControllerTest, FindsTheBattleAndABControllersWhenTheSceneHasThemAndCopesWithout) {
    // Without finders (no battle layer) nothing is found and the start-up runs as usual.
    Start();
    EXPECT_EQ(dc->FoundGameController(), nullptr);
    EXPECT_EQ(dc->FoundABTestController(), nullptr);
    EXPECT_EQ(dc->GetPlayerSecret()->openAppCount, 1);

    RestartProcess();
    engine::GameObject* battle = engine::GameObject::Create("GameController");
    auto* found = battle->AddComponent<SceneBattleController>();
    // The finders are set on the class and not on an instance, because the controller is created
    // only in Start, which uses them. The second one returns null to show that one controller can
    // be missing while the other is found.
    DataController::SetControllerFinders(
        [](engine::Runtime& rt) -> engine::Component* { return rt.FindObjectOfType<SceneBattleController>(); },
        [](engine::Runtime&) -> engine::Component* { return nullptr; });
    Start();
    EXPECT_EQ(dc->FoundGameController(), found);
    EXPECT_EQ(dc->FoundABTestController(), nullptr);
    // The frame after Destroy lets the removal take effect. The controller must then return null
    // and not the old pointer.
    engine::GameObject::Destroy(battle);
    Frame();
    EXPECT_EQ(dc->FoundGameController(), nullptr) << "a destroyed controller reads as absent";
}
