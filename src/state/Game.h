#pragma once
// The process-wide game state: one shared instance from Pool::Get<Game>(), never saved. It holds
// the feature flags and tuning numbers (constructor defaults, then overridden by the A/B results
// and the developer console), the class tables installed from the configuration, the unit that the
// next purchase or reward places, per-level statistics and the enemy-AI switches of the level, and
// it draws the class of the next unit card.
//
// The public bool and int fields are listed by name, in declaration order, by GameFieldRegistry
// (state/GameFieldRegistry.h); a new such field must be added there too.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"
#include "state/ClassTierData.h"
#include "state/GroupUnit.h"
#include "state/InterDelayConfig.h"
#include "state/OpenCardType.h"
#include "state/OrderedDictionary.h"
#include "state/PlayLevelData.h"
#include "state/TalentType.h"
#include "state/UserClassification.h"

class PvpTuskelData;

namespace Quenzo {

class SpawnArea;

class Game {
public:
    enum class NeutralUnitType : int { OnTrack = 0, Circle = 1, Rectangle = 2, Combination = 3 };

    static constexpr int MERGE_COUNT = 2147483647;
    static constexpr int MAX_SLOT_UNLOCK = 40;  // board slot positions
    // The highest tier a merge can reach.
    static inline CharacterGroupTier maxUnitTier = CharacterGroupTier::Tier20;
    // Test-only: the static state back to its defaults (maxUnitTier).
    static void ResetForTests() { maxUnitTier = CharacterGroupTier::Tier20; }

    using ClassTable = OrderedDictionary<CharacterClass, std::shared_ptr<ClassTierData>>;

    int levelStartShowInter = 2;
    // The two boards, as handles: they read as gone once the board is destroyed.
    engine::Handle<SpawnArea> spawnArea;       // the player's board (owned by the board controller)
    engine::Handle<SpawnArea> spawnAreaEnemy;  // the enemy's board
    ClassTable unitClassData;
    ClassTable neutralUnitClassData;
    std::vector<std::shared_ptr<ClassTierData>> classData;  // configuration order: the draw order
    bool isAutoPlay = false;
    bool isPlayFakePvp = false;
    bool isCollectFakePvpData = false;
    bool isCheatEnemyUnits = false;
    bool isDragUnit = false;
    bool isDebugReset = false;
    bool isTutShow = false;
    bool isCardPriceCountAds = false;

private:
    std::vector<int> m_ClassRatio;  // scratch weights, one per classData entry

public:
    int lastSlotMachineMultiply = 0;
    OpenCardType openCardType = OpenCardType::Tier1AndTier2;
    bool isBuyUnitInThisFight = false;
    bool isBuyUnitAdsInThisFight = false;
    CharacterClass nextUnitClass = CharacterClass::PunchMan;
    CharacterGroupTier nextUnitTier = CharacterGroupTier::Tier1;
    OrderedDictionary<int, engine::TextAsset> levelBossAssets;
    OrderedDictionary<int, engine::TextAsset> levelBossAssetsTest;
    std::shared_ptr<GroupUnit> groupTrade;
    std::vector<std::string> botNames;
    std::shared_ptr<OrderedDictionary<int, PlayLevelData>> playLevelData =
        std::make_shared<OrderedDictionary<int, PlayLevelData>>();
    bool cheatCodeShowPlayLevelCount = false;
    bool isBossScaleByHP = true;
    bool isHasLevelBoss = true;
    bool isHasBossMoneySplash = false;
    bool isLimitAdsToBuyUnit = true;
    bool skipLevelOffset = false;
    bool cameraAllyOnly = false;
    bool isHaveBombUnit = true;
    bool isHaveUnlockTutorialScreen = true;
    bool removeInterOnUnlockLevel = false;
    bool bouncyActiveButton = false;
    bool haveLowChanceToBuy2StarUnit = false;
    bool isOpenVipPanel = false;
    float powerEnemyAI = 0.0f;
    int levelUnlockArena = 40;
    bool isHaveNotification = true;
    double timeToNextSeasonBattlePass = -1.0;
    double timeResetPvp = -1.0;
    bool isHaveBonusBossLevel = true;
    bool isAllyAlwaysLiveInBonusBoss = true;
    bool isHaveLevelProgressBar = true;
    bool isHaveNoThank = true;
    bool isHaveUnitTakeDamageEffect = false;
    bool isHoldFight = true;
    bool isEffectCoinBurst = false;
    bool isItemDropInFight = true;
    bool isRandomMultiplierButtonAdsGameOver = false;
    bool isSimpleBombEffect = true;
    bool isRandomDailyGift = true;
    bool isPushOverUnit = true;
    bool isHaveAdditionalStrengthBar = false;
    bool isUseEasierLevelBoss = false;
    int gameOverTextVersion = 0;
    bool isOldHighTierMaterials = false;
    bool isBouncyButtonShowAdsBuyUnit = false;
    bool isUnitCount = false;
    bool isBoomBounceImpact = true;
    bool isEffectCoinByUnitKilled = true;
    bool isCameraPerspective = false;
    bool isHaveTalents = false;
    bool isHaveNoAdSubscribe = false;
    bool isUnitPooling = false;
    bool isCharacterEffectLevel = false;
    bool isNewMultiplyGameOver = false;
    bool isVipDailyGift = false;
    bool isGameOverTextByHpPercentage = false;
    bool isHaveWatchAdTalents = false;
    bool isHaveFakePvpForABTest = false;
    bool isAutoOpenSubscriptionPopup = false;
    int enemyMergeVersion = 0;
    int pvpBalanceVersion = 0;
    bool isHaveSecretVendor = false;
    bool isNewPvpEnemyBalance = true;
    bool isCheckOnlinePvp = false;
    bool isInterFallbackForReward = false;
    std::string archerActiveTag;
    bool isEnemyDeadByTrainEarnMoney = true;
    bool isHaveWarningTrain = false;
    bool isHaveDailyGift = false;
    bool isHaveMiniShop = false;
    bool isDynamicInter = false;
    int popupRateUsType = 2;
    int deadByCarAnim = 2;
    std::vector<std::vector<nlohmann::ordered_json>> dataFakePvp;
    float delayInterstitial = 60.0f;
    std::shared_ptr<InterDelayConfig> interDelayConfig;
    bool isHaveReviveUnit = false;
    bool isHaveFullShop = false;
    bool isVendorDelayBtnClose = false;
    bool isVendorTextV2 = false;
    bool isVendorUpgradeStar = false;
    bool isEnemyAI = false;
    bool isEnemyPerfectMove = false;
    bool isEnemyPerfectDead = false;
    bool isHavePerfectRun = false;
    float battleTime = 15.0f;
    bool isHaveVipPack = false;
    bool isEnemyMergeFixedAmount = false;
    int enemyMergeFixedAmount = 50;
    bool isHaveNeutralUnit = true;
    int levelUnlockNeutral = 16;
    bool isSwapColor = false;
    bool isHaveNewMap = false;
    float ratioSpawnNeutral = 30.0f;
    bool isAutoMergeAlwaysShow = true;
    bool is6GoldPack = true;
    bool isHaveTutTrain = true;
    int battlePassRewardVersion = 0;
    bool isHaveBattlePass = true;
    int battlePassUnlockLevel = 1;
    bool isBattlePassHaveConfirmPurchase = false;
    NeutralUnitType neutralUnitType = NeutralUnitType::OnTrack;
    NeutralUnitType currentNeutralType = NeutralUnitType::OnTrack;
    bool isPopupShow = false;
    int fixedMoneyVer = 0;
    int goldPerLevelWin = 150;
    bool isFixedMoneyLose = false;
    int goldPerCard = 220;
    bool isHaveDailyMission = true;
    int levelUnlockDailyMission = 6;
    bool isHaveTimeCard = true;
    bool isHaveSpecialOffer = false;
    bool isHaveDailyCalendar = false;
    bool isHaveDispatchTalent = false;
    UserClassification userClass = UserClassification::Free;
    bool isHaveUserClassification = false;
    int randomUnitSeed = 0;

    // The talent values (set by the talent controller when it wakes); read by numGroupEnemySend
    // and by the readers that reach the talents through GameTalentValueSource.
    std::function<float(TalentType)> talentValueSource;

    // ---- properties ----
    bool lessEnemyAfterLevel100() const { return enemyMergeVersion == 2; }
    void setLessEnemyAfterLevel100(bool value) { enemyMergeVersion = value ? 2 : 1; }
    bool isFixedMoney() const { return fixedMoneyVer != 0; }
    int goldPerLevelLose() const { return goldPerLevelWin / 3; }
    // Ally groups sent per dispatch: 1, or the NumGroupAllySend talent value truncated while
    // isHaveDispatchTalent is on (1 with a warning while no talent source is set). At least 1: a
    // value below 1 would send no group at all.
    int numGroupEnemySend() const;
    // Seconds between interstitials: delayInterstitial, or by today's interstitial count of the
    // shared player record and interDelayConfig while isDynamicInter is on.
    float DelayInterstitial() const;

    // ---- class tables ----
    // Installs the class table (a class listed twice throws DuplicateKeyError).
    void SetClassData(const std::vector<std::shared_ptr<ClassTierData>>& data);
    void SetNeutralUnitClassData(const std::vector<std::shared_ptr<ClassTierData>>& data);
    // The class's table; an unknown class throws KeyNotFoundError.
    ClassTierData& GetClassData(CharacterClass unitClass);
    // The class's row of `tier`, or nullptr when the class has no such row (an unknown class throws).
    UnitValueConfig* GetUnitTypeData(CharacterClass unitClass, CharacterGroupTier tier);
    // The scratch weights of the class draws (one per classData entry after a draw).
    std::vector<int>& ClassRatio() { return m_ClassRatio; }

    void SetNextSpawnUnitData(CharacterClass unitClass, CharacterGroupTier tier) {
        nextUnitClass = unitClass;
        nextUnitTier = tier;
    }
    // randomUnitSeed = an int from the engine's global generator in [0, 1000).
    void ResetRandomUnitSeed();

    // The class of the next unit card at `level`: classes with level < unlockLevel get weight 0,
    // the global generator is re-seeded with numberCardBuy + randomUnitSeed, and the weighted
    // index is drawn. Repeats for the same card count and seed.
    CharacterClass GetNextUnitClass(int level, int numberCardBuy);
    // As above with `excludeClass` also at weight 0 and a random re-seed (an int in [0, 100)).
    CharacterClass GetNextUnitClass(int level, int numberCardBuy, CharacterClass excludeClass);
    // As the first form with the random re-seed and no exclusion.
    CharacterClass GetRandomUnitClassByRatio(int level);
    // Entries of classData with level >= unlockLevel and weight > 0.
    int CountClassUnlock(int level) const;

    // ---- enemy AI ----
    void SetEnemyPerfectMove() {
        isEnemyPerfectMove = true;
        isEnemyPerfectDead = false;
    }
    void SetEnemyPerfectDead() {
        isEnemyPerfectMove = false;
        isEnemyPerfectDead = true;
    }
    // Negative power: AI off. Otherwise AI on, and a draw in [0, 100] below the power picks the
    // perfect move, else the perfect dead.
    void SetEnemyPerfectFromPowerAI();

    // ---- fake PvP ----
    // Loads the "FakePvpData" text into dataFakePvp once: every per-level entry that has values
    // becomes one element holding them in order. Nothing when already filled, when the text is
    // missing, or (with an error) when it is not the expected JSON.
    void LoadFakePvpData();
    // True when pvpBalanceVersion is not 0; otherwise whether `level` has a loaded entry.
    bool IsHasDataFakePvp(int level) const;
    // The opponent's army: generated from its totalUnitCount on first use and stored in it.
    std::vector<std::shared_ptr<GroupUnit>>& GetFakePvpData(PvpTuskelData& tuskel);
    // The board a player would have after min(n, 3000) Tier1 purchases of classes drawn by
    // GetRandomUnitAllClass (of Pool's Game), each placed in the first empty group or a new group
    // at position = the list's length, with an automatic merge after each. Logs
    // "GenerateFakePvpData: n". A purchase allocates only when the list grows.
    static std::vector<std::shared_ptr<GroupUnit>> GenerateFakePvpData(int unitPurchaseCount);
    // A class drawn by the class weights of classData (MathHelper's weighted draw on the engine's
    // global generator; PunchMan when no class is installed).
    CharacterClass GetRandomUnitAllClass();
    // A recorded line-up of `level`: one of its entry's line-ups drawn uniformly (engine's global
    // generator), one group per element of the class array. Nothing unless IsHasDataFakePvp(level)
    // and the level has a loaded entry, or when the line-up is not three arrays of ints.
    std::optional<std::vector<GroupUnit>> GetDataFakePvp(int level);

    // Whether the offer to buy a unit with a rewarded ad is shown (see the design of the unit
    // purchase): never on the first level (shared player record's level below 1).
    bool IsActiveBuyUnitWithAds() const;

private:
    CharacterClass DrawClass(int level, const CharacterClass* excludeClass, int32_t seed);

    GroupUnit::MergeScratch m_MergeScratch;  // the fake-PvP army's merges
};

}  // namespace Quenzo
