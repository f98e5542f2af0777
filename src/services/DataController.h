#pragma once
// Owns the start-up of the shared configuration and the lifetime of the player record. When the
// host wakes the controllers it publishes the configuration assets in Pool, primes Game from them,
// and loads, completes and validates the PlayerSecret from the protected store; afterwards it
// writes the whole record at fixed save points (each level set-up, pause, quit, and when a feature
// records a pending claim).
//
// Keeping the player's progress safe:
// - an absent record gives a new player; a stored record that cannot be read back (not
//   deciphered, digest mismatch, JSON the record rejects) also gives a new player, but its stored
//   text is first copied to the backup key "PlayerData.Backup" (then ".Backup.2", ... up to
//   kMaxBackups, the last one reused) and a warning without the content is logged, so the next
//   save never silently wipes it;
// - configuration that cannot be applied (a non-integer in defaultUnlockGroups, a level asset
//   whose name has no number, a failing start-up step) is skipped with a warning, and the rest of
//   the start-up still runs;
// - the stored board is checked after the load: a record off the 40 positions or repeating an
//   earlier position is dropped, an occupied record without unit values for its class and tier is
//   emptied (the land stays), each with a warning, and the repaired record is saved at once;
// - while Game::isDebugReset is set nothing is written.
//
// The controller lives in the services area (not state) because it uses the hub's stores.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/IDataService.h"
#include "services/IDeveloperUploadClient.h"

class BaseGameConfig;
class GameOverTextConfig;
class GameResources;
class SkarvelTimeConfig;

namespace engine {
class Runtime;
}

namespace Quenzo {

class PlayerSecret;
class RewardConfig;
class ServicesController;

class DataController : public engine::Component,
                       public IController,
                       public IEventListener,
                       public IEventBehaviour,
                       public IEventStart,
                       public IEventAwake {
public:
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";
    static constexpr const char* PLAYER_FEEDBACK_DATA = "PlayerFeedbackData";
    static constexpr const char* PLAYER_DATA_BACKUP_KEY = "PlayerData.Backup";
    static constexpr int kMaxBackups = 5;
    static constexpr const char* kLevelFolder = "Level";
    static constexpr const char* kLevelTestFolder = "LevelTestAB";
    static constexpr float kSignInRenewSeconds = 3000.0f;

    DataController();
    ~DataController() override;

    // Configuration assets, set by the scene before the awake phase. Without a BaseGameConfig the
    // built-in defaults of BaseGameConfig apply (logged as a warning).
    void SetGameConfig(std::shared_ptr<BaseGameConfig> config) { m_GameConfig = std::move(config); }
    void SetRewardConfig(std::shared_ptr<RewardConfig> config) { m_RewardConfig = std::move(config); }
    void SetGameOverTextConfig(std::shared_ptr<GameOverTextConfig> config) { m_GOTextConfig = std::move(config); }
    void SetSkarvelTimeConfig(std::shared_ptr<SkarvelTimeConfig> config) { m_SkarvelTimeConfig = std::move(config); }
    void SetGameResources(std::shared_ptr<GameResources> resources) { m_GameResources = std::move(resources); }
    // How InitData finds the battle controller and the A/B application controller in the scene
    // (the battle layer installs these finders; process-wide). Without a finder, or when it finds
    // nothing, the reference stays empty and nothing fails.
    using SceneFinder = std::function<engine::Component*(engine::Runtime& runtime)>;
    static void SetControllerFinders(SceneFinder gameController, SceneFinder abTestController);
    engine::Component* FoundGameController() const { return m_GameController.Get(); }
    engine::Component* FoundABTestController() const { return m_AbTestController.Get(); }
    // The upload client (the default comes from UploadClientFactory()).
    void SetUploadClient(std::unique_ptr<IDeveloperUploadClient> client) { m_Auth = std::move(client); }
    // Builds the upload client of each new controller (process-wide).
    static std::function<std::unique_ptr<IDeveloperUploadClient>()>& UploadClientFactory();
    static void ResetForTests();

    // The loaded record (before the load: the one in Pool). Named so as not to hide the type.
    PlayerSecret* GetPlayerSecret();
    std::shared_ptr<PlayerSecret> GetPlayerSecretShared();

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The load sequence: finds the hub and its protected store, then LoadData and ValidateData.
    void InitData();
    void LoadData();
    void ValidateData();
    // Writes the whole record and saves the store (nothing while Game::isDebugReset is set).
    void SaveData();
    void SavePlayerFeedbackData();
    std::shared_ptr<PlayerSecret> GetPlayerFeedbackData();
    // When the scene has the spreadsheet loader (downloadHook set): reinstalls the class table,
    // re-publishes the configuration, then runs the hook. Without a hook it does nothing.
    void DownloadUnitData();
    std::function<void()> downloadHook;

    Root::IDataService* DataService() const { return dataService; }
    const std::string& SessionID() const { return m_SessionID; }
    IDeveloperUploadClient* UploadClient() const { return m_Auth.get(); }

private:
    void PublishConfig();
    void SetUpNewBoard(PlayerSecret& record);
    void LoadLevelAssets();
    void KeepUnreadableRecord(const std::string& stored);
    void SignInDeveloper();
    void UploadSquad();
    BaseGameConfig& GameConfig();

    std::shared_ptr<PlayerSecret> m_PlayerSecret;
    Root::IDataService* dataService = nullptr;
    ServicesController* m_ServicesController = nullptr;
    engine::Handle<engine::Component> m_GameController;
    engine::Handle<engine::Component> m_AbTestController;
    std::shared_ptr<BaseGameConfig> m_GameConfig;
    std::shared_ptr<RewardConfig> m_RewardConfig;
    std::shared_ptr<GameOverTextConfig> m_GOTextConfig;
    std::shared_ptr<SkarvelTimeConfig> m_SkarvelTimeConfig;
    std::shared_ptr<GameResources> m_GameResources;
    std::unique_ptr<IDeveloperUploadClient> m_Auth;
    std::string m_SessionID = "Session";
    uint64_t m_SignInRenew = 0;
};

}  // namespace Quenzo
