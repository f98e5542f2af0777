/*
 * Owns the player's saved record: loads or creates it, repairs it, publishes it with the game
 * configuration in the shared Pool, and saves it back. Awake publishes the configuration and fills
 * the Game's class tables before InitData, because the board check there needs those tables.
 * InitData then finds the data service, loads the record and validates it. Later, level starts,
 * pause and quit trigger saves. With auto-play on, it also signs in a developer client, whose open
 * database lets UploadSquad send a winning line-up. Start-up work wrapped in Step can fail without
 * stopping the rest.
 */
#include "services/DataController.h"
#include "services/DeveloperUploadRest.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "services/ServicesController.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/GameOverTextConfig.h"
#include "state/GameResources.h"
#include "state/PlayerSecret.h"
#include "state/RewardConfig.h"
#include "state/SaveClaimData.h"
#include "state/ShopDataConfig.h"
#include "state/SkarvelTimeConfig.h"

namespace Quenzo {
namespace {

// Runs one start-up step; a failure is logged as a warning and the start-up goes on.
template <class F>
void Step(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("DataController: ") + what + " skipped: " + e.what());
    } catch (...) {
        engine::Log::Warning(std::string("DataController: ") + what + " skipped");
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// "yyyyMMddHHmmssffff" of a date-time.
std::string SessionStamp(const engine::DateTime& t) {
    char buffer[32];
    // The remainder is the part of the second already passed, in ticks; dividing by 1000 keeps
    // four digits, so 1234567 becomes 1234.
    const int tenThousandths = static_cast<int>((t.Ticks() % engine::TimeSpan::TicksPerSecond) / 1000);
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d%04d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second(), tenThousandths);
    return buffer;
}

// The stored board is outside input: a record off the board or repeating an earlier position is
// dropped, and an occupied record whose class and tier have no unit values becomes empty (the land
// stays owned). One warning per repair; true when anything changed.
bool RepairBoard(PlayerSecret& record, Game& game) {
    bool repaired = false;
    std::vector<bool> taken(Game::MAX_SLOT_UNLOCK, false);
    auto& groups = record.groups;
    for (std::size_t i = 0; i < groups.size();) {
        if (!groups[i]) {
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            repaired = true;
            continue;
        }
        GroupUnit& g = *groups[i];
        const std::string what = "DataController: board record at position " + std::to_string(g.position);
        // The range tests must come first: they stop a negative or too large position from
        // indexing taken. The first record at a position wins; a later one is erased.
        if (g.position < 0 || g.position >= Game::MAX_SLOT_UNLOCK || taken[static_cast<std::size_t>(g.position)]) {
            engine::Log::Warning(what + (g.position < 0 || g.position >= Game::MAX_SLOT_UNLOCK ? " is off the board" : " repeats an earlier one") + "; dropped");
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
            repaired = true;
            continue;
        }
        taken[static_cast<std::size_t>(g.position)] = true;
        if (!g.IsEmpty() && !(game.unitClassData.ContainsKey(g.unitClass) && game.GetUnitTypeData(g.unitClass, g.unitTier))) {
            engine::Log::Warning(what + ": class " + CharacterClasses::Name(g.unitClass) + " has no unit values at tier " +
                                 CharacterGroupTiers::Name(g.unitTier) + "; the slot is emptied");
            g = GroupUnit(CharacterClass::None, CharacterGroupTier::Tier1, g.position);
            repaired = true;
        }
        // Reached only when the record stays. After an erase the next record slides into index i,
        // so the erasing branches continue without advancing.
        ++i;
    }
    return repaired;
}

struct ControllerFinders {
    DataController::SceneFinder gameController;
    DataController::SceneFinder abTestController;
};

// The static is built on first call and shared by the whole process, so finders set before a
// controller exists are still there when InitData asks for them.
ControllerFinders& Finders() {
    static ControllerFinders finders;
    return finders;
}

engine::Component* FindWith(const DataController::SceneFinder& finder, engine::Runtime& runtime) {
    engine::Component* found = nullptr;
    if (finder) Step("finding a scene controller", [&] { found = finder(runtime); });
    return found;
}

}  // namespace

void DataController::SetControllerFinders(SceneFinder gameController, SceneFinder abTestController) {
    Finders() = {std::move(gameController), std::move(abTestController)};
}

// An empty factory, or one returning null, falls back to DeveloperUploadUnavailable, so m_Auth
// holds a client once the constructor is done.
DataController::DataController() : m_Auth(UploadClientFactory() ? UploadClientFactory()() : nullptr) {
    if (!m_Auth) m_Auth = std::make_unique<DeveloperUploadUnavailable>();
}

DataController::~DataController() = default;

// Returns the stored factory by reference, so assigning to the result replaces it. A replacement
// affects only controllers built afterwards, since the constructor is where it is called.
std::function<std::unique_ptr<IDeveloperUploadClient>()>& DataController::UploadClientFactory() {
    static std::function<std::unique_ptr<IDeveloperUploadClient>()> factory = [] {
        return std::make_unique<DeveloperUploadRest>();
    };
    return factory;
}

void DataController::ResetForTests() {
    SetControllerFinders(nullptr, nullptr);
    UploadClientFactory() = [] { return std::make_unique<DeveloperUploadUnavailable>(); };
}

void DataController::LocateController() { Controllers::Add<DataController>(this); }

PlayerSecret* DataController::GetPlayerSecret() { return GetPlayerSecretShared().get(); }

std::shared_ptr<PlayerSecret> DataController::GetPlayerSecretShared() {
    if (!m_PlayerSecret) m_PlayerSecret = Pool::GetShared<PlayerSecret>();
    return m_PlayerSecret;
}

BaseGameConfig& DataController::GameConfig() {
    if (!m_GameConfig) {
        engine::Log::Warning("DataController: no BaseGameConfig was set; the built-in defaults are used");
        m_GameConfig = std::make_shared<BaseGameConfig>();
    }
    return *m_GameConfig;
}

// Start-up ---------------------------------------------------------------------------------------

void DataController::BehaviourAwake() {
    BaseGameConfig& config = GameConfig();
    Step("clearing the land price tables", [&] { config.ClearScriptableSave(); });
    Step("publishing the configuration", [&] { PublishConfig(); });
    Game* game = Pool::Get<Game>();
    Step("drawing the unit seed", [&] { game->ResetRandomUnitSeed(); });
    // The class table must be in place before InitData: RepairBoard empties occupied slots whose
    // class and tier it cannot find there, so installing it later would wipe good units from the
    // board.
    Step("installing the class table", [&] { game->SetClassData(config.classTierData); });
    Step("installing the neutral unit table", [&] {
        std::shared_ptr<SetClassData> neutral = config.neutralUnits();
        game->SetNeutralUnitClassData(neutral ? neutral->classTierData : std::vector<std::shared_ptr<ClassTierData>>{});
    });
    game->interDelayConfig = config.interConfigV2;
    Step("building the boss table", [&] { config.InitBossDataMultiply(); });
    Step("building the shop catalogue", [&] {
        if (config.shopData) config.shopData->ReloadDictItem();
    });
    InitData();
}

// Only the base configuration is certain to be present; the optional ones are skipped when null,
// leaving whatever the Pool already had.
void DataController::PublishConfig() {
    BaseGameConfig& config = GameConfig();
    Pool::Set<BaseGameConfig>(m_GameConfig);
    if (m_RewardConfig) Pool::Set<RewardConfig>(m_RewardConfig);
    if (m_GOTextConfig) Pool::Set<GameOverTextConfig>(m_GOTextConfig);
    if (m_SkarvelTimeConfig) Pool::Set<SkarvelTimeConfig>(m_SkarvelTimeConfig);
    if (config.shopData) Pool::Set<ShopDataConfig>(config.shopData);
    if (m_GameResources) Pool::Set<GameResources>(m_GameResources);
}

void DataController::InitData() {
    m_ServicesController = gameObject().runtime().FindObjectOfType<ServicesController>();
    if (!m_ServicesController) m_ServicesController = ServicesController::s_Instance;
    m_GameController = FindWith(Finders().gameController, gameObject().runtime());
    m_AbTestController = FindWith(Finders().abTestController, gameObject().runtime());
    if (m_ServicesController)
        dataService = m_ServicesController->DataSecure();
    else
        engine::Log::Error("DataController: no service hub in the scene; the player record is neither read nor saved");
    // LoadData runs even with no data service; it then starts a fresh in-memory record, so
    // ValidateData and later callers have one to work on.
    LoadData();
    ValidateData();
}

void DataController::LoadData() {
    std::shared_ptr<PlayerSecret> record;
    if (dataService) {
        // No result can mean that nothing is stored or that the text did not convert. Reading the
        // raw text tells them apart: text that is there but did not convert is kept as a backup
        // before a new record takes its place.
        std::optional<PlayerSecret> loaded = dataService->TryGetObject<PlayerSecret>(PLAYER_DATA_KEY);
        if (loaded) {
            record = std::make_shared<PlayerSecret>(std::move(*loaded));
        } else if (std::optional<std::string> stored = dataService->ReadStoredText(PLAYER_DATA_KEY);
                   stored && !stored->empty()) {
            KeepUnreadableRecord(*stored);
        }
    }
    if (!record) record = std::make_shared<PlayerSecret>();

    if (!record->safeMoney) record->safeMoney = SafeLong(record->money);
    record->version = PlayerSecret::kFormatVersion;
    if (!record->saveClaimData) record->saveClaimData = std::make_shared<SaveClaimData>();
    // The Pool and m_PlayerSecret share one object, so changes made through either are what
    // SaveData writes.
    Pool::Set<PlayerSecret>(record);
    m_PlayerSecret = record;

    if (record->groups.empty()) Step("setting up the new player's board", [&] { SetUpNewBoard(*record); });
    LoadLevelAssets();
    Step("completing the player record", [&] { record->AfterInit(); });
}

void DataController::KeepUnreadableRecord(const std::string& stored) {
    // Tries the plain key, then the key with .2, .3 and so on up to kMaxBackups, stopping at the
    // first unused one. When all are used the loop ends with the last key, whose backup is
    // overwritten.
    std::string key = PLAYER_DATA_BACKUP_KEY;
    for (int i = 1; i <= kMaxBackups; ++i) {
        key = i == 1 ? std::string(PLAYER_DATA_BACKUP_KEY) : std::string(PLAYER_DATA_BACKUP_KEY) + "." + std::to_string(i);
        if (!dataService->ReadStoredText(key)) break;
    }
    dataService->WriteStoredText(key, stored);
    // Saved at once, since LoadData goes on to start a new record and a later SaveData writes over
    // the original key.
    dataService->Save();
    engine::Log::Warning("DataController: the stored \"" + std::string(PLAYER_DATA_KEY) +
                         "\" could not be read; it was kept under \"" + key + "\" and a new player record was started");
}

// Copies the configured default units, then adds empty owned slots from the comma-separated
// position list. With a unit at 0 and the text "0, 3, 3", only one slot is added, at 3: the search
// covers the defaults and the slots added in earlier rounds. Positions off the board pass here and
// are dropped by RepairBoard in ValidateData.
void DataController::SetUpNewBoard(PlayerSecret& record) {
    const BaseGameConfig& config = GameConfig();
    for (const GroupUnit& g : config.defaultGroups)
        record.groups.push_back(std::make_shared<GroupUnit>(g.unitClass, g.unitTier, g.position));
    std::string_view text = config.defaultUnlockGroups;
    if (Trim(text).empty()) return;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int32_t position = 0;
        if (!engine::NumberText::TryParse(Trim(part), position)) {
            engine::Log::Warning("DataController: defaultUnlockGroups: \"" + std::string(Trim(part)) +
                                 "\" is not a slot position; skipped");
        } else {
            const bool taken = std::any_of(record.groups.begin(), record.groups.end(),
                                           [&](const std::shared_ptr<GroupUnit>& g) { return g && g->position == position; });
            if (!taken)
                record.groups.push_back(std::make_shared<GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1, position));
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

void DataController::LoadLevelAssets() {
    Game* game = Pool::Get<Game>();
    const auto load = [](const char* folder, OrderedDictionary<int, engine::TextAsset>& table) {
        std::vector<engine::TextAsset> assets;
        Step("reading the level assets", [&] { assets = engine::Resources::LoadAllText(folder); });
        for (engine::TextAsset& asset : assets) {
            const std::string_view name = asset.name;
            // The level number is the text between the first and second dash, or up to the end
            // when there is one dash: Level-12-Boss and Level-12 both give 12.
            const size_t first = name.find('-');
            std::string_view number = first == std::string_view::npos ? std::string_view() : name.substr(first + 1);
            number = number.substr(0, number.find('-'));
            int32_t key = 0;
            if (first == std::string_view::npos || !engine::NumberText::TryParse(number, key)) {
                engine::Log::Warning(std::string("DataController: level asset \"") + folder + "/" + asset.name +
                                     "\" has no level number in its name; skipped");
                continue;
            }
            if (table.ContainsKey(key))
                engine::Log::Warning(std::string("DataController: level asset \"") + folder + "/" + asset.name +
                                     "\" repeats level " + std::to_string(key) + "; the later one is kept");
            // name and number are views into asset.name, so the asset may be moved only now that
            // they are no longer read.
            table.Set(key, std::move(asset));
        }
    };
    load(kLevelFolder, game->levelBossAssets);
    load(kLevelTestFolder, game->levelBossAssetsTest);
}

void DataController::ValidateData() {
    PlayerSecret& record = *GetPlayerSecret();
    const BaseGameConfig& config = GameConfig();
    if (!record.safeMoney) record.safeMoney = SafeLong(record.money);
    // A balance below zero is replaced by the starting gold; zero is a valid balance and stays.
    if (record.safeMoney->GetValue() < 0) record.safeMoney->SetValue(config.startGold);
    if (record.currentUnitCount == 0) record.currentUnitCount = config.startNumberAlly;
    // Must follow the line above, whose result it copies: with both counts 0 and startNumberAlly
    // 3, both become 3.
    if (record.currentPriceUnitCount == 0) record.currentPriceUnitCount = record.currentUnitCount;
    bool repaired = false;
    Step("checking the stored board", [&] { repaired = RepairBoard(record, *Pool::Get<Game>()); });
    if (repaired) SaveData();
}

void DataController::BehaviourStart() {
    if (Pool::Get<Game>()->isAutoPlay) SignInDeveloper();
    GetPlayerSecret()->openAppCount += 1;
}

// Saving -------------------------------------------------------------------------------------------

void DataController::SaveData() {
    // While isDebugReset is set the store is left as it is, so the pause and quit saves cannot
    // write the in-memory record back over it.
    if (Pool::Get<Game>()->isDebugReset) return;
    if (!m_PlayerSecret || !dataService) return;
    dataService->SetObject(PLAYER_DATA_KEY, *m_PlayerSecret);
    dataService->Save();
}

void DataController::SavePlayerFeedbackData() {
    if (!m_PlayerSecret || !dataService) return;
    dataService->SetObject(PLAYER_FEEDBACK_DATA, *m_PlayerSecret);
}

std::shared_ptr<PlayerSecret> DataController::GetPlayerFeedbackData() {
    if (!dataService) return nullptr;
    std::optional<PlayerSecret> record = dataService->TryGetObject<PlayerSecret>(PLAYER_FEEDBACK_DATA);
    return record ? std::make_shared<PlayerSecret>(std::move(*record)) : nullptr;
}

void DataController::OnApplicationPause(bool paused) {
    if (paused && dataService) SaveData();
}

void DataController::OnApplicationQuit() {
    if (dataService) SaveData();
}

void DataController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent == GameEvent::INIT_LEVEL) {
        SaveData();
        // Raised before lastOfflineTime is refreshed, so a handler that runs during the raise
        // still reads the previous time.
        EventController::RaiseEvent(GameEvent::UPDATE_TIME_SERVER, EventParam());
        GetPlayerSecret()->lastOfflineTime = engine::DateTime::Now();
    } else if (gameEvent == GameEvent::GAME_OVER) {
        // Stays false if reading the payload throws, so a bad payload causes no upload.
        bool isWin = false;
        Step("reading the game-over payload", [&] { isWin = Events::GameOverIsWin(param); });
        if (isWin && Pool::Get<Game>()->isCollectFakePvpData) UploadSquad();
    }
}

void DataController::DownloadUnitData() {
    // Only with the spreadsheet loader in the scene (the hook stands for it); otherwise nothing.
    if (!downloadHook) return;
    BaseGameConfig& config = GameConfig();
    Step("reinstalling the class table", [&] { Pool::Get<Game>()->SetClassData(config.classTierData); });
    Pool::Set<BaseGameConfig>(m_GameConfig);
    if (m_RewardConfig) Pool::Set<RewardConfig>(m_RewardConfig);
    if (m_GOTextConfig) Pool::Set<GameOverTextConfig>(m_GOTextConfig);
    Step("downloading the unit data", downloadHook);
}

// Developer squad upload ---------------------------------------------------------------------------

void DataController::SignInDeveloper() {
    if (!m_Auth) return;
    const DeveloperAccount account = DeveloperAccount::FromSettings();
    // The answer can arrive after this controller is gone; the handle then gives null and the
    // callback leaves.
    engine::Handle<DataController> self(this);
    m_Auth->LoginEmail(account.email, account.password, [self](bool ok) {
        DataController* dc = self.Get();
        if (!dc || !ok) return;
        // Only the literal "Session" is replaced, so a renewal keeps the stamp of the first
        // sign-in and uploads stay under one session id.
        if (dc->m_SessionID == "Session") dc->m_SessionID = SessionStamp(engine::DateTime::Now());
        dc->m_Auth->OpenDatabase();
        // Tokens expire on the wall clock: renew on real time.
        if (dc->m_SignInRenew) dc->CancelInvoke(dc->m_SignInRenew);
        dc->m_SignInRenew = dc->Invoke(kSignInRenewSeconds, [dc] {
            // Cleared because this timer has fired; otherwise the next successful sign-in would
            // try to cancel a finished one.
            dc->m_SignInRenew = 0;
            dc->SignInDeveloper();
        }, true);
    });
}

void DataController::UploadSquad() {
    if (!m_Auth || !m_Auth->HasDatabase()) return;
    const PlayerSecret& record = *GetPlayerSecret();
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    nlohmann::ordered_json tiers = nlohmann::ordered_json::array();
    nlohmann::ordered_json positions = nlohmann::ordered_json::array();
    for (const auto& g : record.groups) {
        // Null entries are skipped before any push, so the same index in all three arrays
        // describes the same unit. Classes 2 and 5, both with tier value 1, at positions 0 and 3
        // give [[2,5],[1,1],[0,3]].
        if (!g) continue;
        classes.push_back(static_cast<int>(g->unitClass));
        tiers.push_back(static_cast<int>(g->unitTier));
        positions.push_back(g->position);
    }
    // Three parallel arrays [[classes], [tiers], [positions]], the form of a recorded PvP line-up.
    nlohmann::ordered_json body = nlohmann::ordered_json::array({classes, tiers, positions});
    // The cast drops any fraction before one is added, so 11 is filed under "12". The path below
    // is data, user id, level, session id, so two wins on one level in one session address the
    // same entry.
    const std::string level = std::to_string(static_cast<int64_t>(record.GetLevelPlusOffset()) + 1);
    m_Auth->Put({"data", m_Auth->UserId(), level, m_SessionID}, body.dump());
}

}  // namespace Quenzo
