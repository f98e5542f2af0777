// The battle controller's level set-up (InitLevel, the enemy line-up), the fight button up to the
// start of the battle, and the barriers.
#include <cmath>
#include <vector>

#include "balance/FormulaController.h"
#include "balance/TalentTable.h"
#include "battle/BaseCharacter.h"
#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CameraController.h"
#include "battle/EffectCoinUI.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupReviveUnit.h"
#include "battle/LevelDesignManager.h"
#include "battle/StrengthBar.h"
#include "core/Confetti.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ObjectPool.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "services/AnalyticController.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

using engine::Handle;

// ---- level set-up ---------------------------------------------------------------------------------

void GameController::InitLevel(int level) {
    // Whatever is still pending of the battle before (a delayed fight start, the routines, the
    // revive popup, the payout, the next button's callback) ends here, uncompleted.
    m_Session.Renew();
    // Later steps, such as the talent check and UpdatePlayStatistics, dereference playerSecret
    // without a check, so it has to be filled before anything else runs.
    if (!playerSecret) playerSecret = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    Quenzo::Game& g = game();
    std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
    if (g.isEnemyAI && config && config->botConfig) g.powerEnemyAI = config->botConfig->GetBotAI(level - 1);
    m_HaveAlreadyRevive = false;
    m_IsBattleClockOver = false;
    m_IsReviveAdShowing = m_IsAdX3Showing = m_IsAdX3Done = m_IsNextPressed = false;
    SetState(GameState::Init);

    // level counts from zero and the shown number is one higher: level 0 reads "LEVEL 1", and the
    // talent button's threshold of 20 is reached at level 19.
    const int n = level + 1;
    if (GroupInit* init = groupInit.Get()) init->UpdateButtonTalent(g.isHaveTalents, n >= 20);
    // haveUnlockTalent is set before the event is pushed, so replaying level 19 or reaching a
    // later one does not send unlock_talents again.
    if (n >= 20 && !playerSecret->haveUnlockTalent) {
        playerSecret->haveUnlockTalent = true;
        PushEvent("unlock_talents", 1.0f,
                  Quenzo::MakeAnalyticParams({{"level", int32_t{n}}, {"level_offset", playerSecret->levelOffset}}));
    }
    if (Confetti* c = confetti.Get()) c->StopEffect(false);
    if (engine::Text* text = textLevel.Get()) text->text = "LEVEL " + engine::NumberText::ToString(int32_t{n});

    setCurrentLevelMoney(0);
    AddTempMoney(0);
    // The old units have to leave before CreateEnemyLevel runs. It appends to listEnemy, and grid
    // places are worked out from the length of that list, so leftovers would shift the new
    // line-up.
    DestroyAllRemainingUnit();
    // The bar runs here while isTutShow is still false. OnFightStart sets that flag to true, so a
    // set-up that follows a started fight normally leaves the bar off.
    if (StrengthBar* bar = strengthBar.Get()) bar->isActive = !g.isTutShow;
    CreateEnemyLevel(level);
    g.isBuyUnitInThisFight = false;
    g.isBuyUnitAdsInThisFight = false;
    if (g.cameraAllyOnly)
        if (CameraController* camera = m_CameraController.Get())
            if (engine::Camera* cam = camera->mainCam.Get()) cam->orthographicSize = 12.0f;
    CheckEnableButtonBuy();
    if (GroupInit* init = groupInit.Get()) init->AnimateButtonFight();
    UpdatePlayStatistics();
    if (auto* analytics = SingleFind<Quenzo::AnalyticController>()) analytics->PushPlayLevelEvent();

    Quenzo::Events::Raise(Quenzo::GameEvent::INIT_LEVEL);
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS);

    if (BattleStatusBarNew* bar = battleBarNew.Get()) {
        bar->SetupBattleStatus(playerSecret->level + 1);
        // A negative maximum marks that no fight total is known yet. OnClickFight replaces it with
        // the summed hit points of the enemy line-up.
        bar->m_MaxValue = -1.0f;
    }
    if (GroupGameOver* screen = groupGameOver.Get()) screen->ActiveButtonClick(true);
    if (engine::Text* text = textLevel.Get()) text->gameObject().SetActive(!g.isHaveLevelProgressBar && !IsFightPvp());
    if (GroupFighting* fighting = groupFighting.Get())
        if (engine::Button* hold = fighting->buttonHoldFight.Get()) hold->gameObject().SetActive(true);
    if (CameraController* camera = m_CameraController.Get()) camera->shouldPeekEnemies = false;
    // Renew has already ended the session's routines. These calls also empty the stored ids, so
    // that nothing later tries to stop an old routine, and the first one hides the bonus boss time
    // text.
    StopRoutineHandle(m_CountDownBattle);
    StopRoutineHandle(m_SendAllyArmyCorou);
    StopRoutineHandle(m_SendEnemyArmyCorou);
    SetBarriers(false);
    m_ListGroupUnitFighted.clear();
    // DestroyAllRemainingUnit passes over neutral figures, so they go back to the pool here. This
    // comes before SetupNeutralUnit, which draws the kind and the chance for the coming battle.
    DestroyAllNeutralUnitTween();
    SetupNeutralUnit();
    tempKillByTrain = 0;
    // A bought card open through the set-up stays open (it is paid for): back to its state, and
    // no dragging behind it.
    if (m_IsCardOpen) {
        // This overrides the Init state set near the top. OnClickFight accepts clicks in Init
        // alone, so the fight cannot be started while the card is open.
        SetState(GameState::OpeningCard);
        Quenzo::Events::Raise(Quenzo::GameEvent::START_BUY_UNIT);
    }
}

// Counts one more play of the current level and refreshes the snapshot kept with it. The key is
// the stored level plus one, so stored level 4 is counted under 5. It reads playerSecret unchecked
// and therefore relies on InitLevel having filled it.
void GameController::UpdatePlayStatistics() {
    Quenzo::Game& g = game();
    // When the player's data already has a map, both sides share the same object through the
    // shared_ptr, so the changes below reach both without a copy.
    if (!g.playLevelData) {
        g.playLevelData = playerSecret->playLevelData ? playerSecret->playLevelData
                                                      : std::make_shared<Quenzo::OrderedDictionary<int, PlayLevelData>>();
    }
    auto& map = *g.playLevelData;
    const int key = playerSecret->level + 1;
    if (!map.ContainsKey(key)) {
        PlayLevelData entry;
        entry.level = key;
        map.Add(key, entry);
    }
    // The reference is needed, because a copy would lose the changes. playCount adds up over the
    // plays, while money, unit count and talent count are overwritten and show the state at the
    // latest play.
    PlayLevelData& entry = map[key];
    ++entry.playCount;
    entry.money = playerSecret->totalMoney;
    entry.totalUnitCount = playerSecret->TotalUnitCount();
    entry.talentCount = TalentTable::UpgradeTalentCount(*playerSecret);
    if (g.cheatCodeShowPlayLevelCount) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const auto& [level, data] : map) values.push_back(data.ToJson());
        engine::Log::Info("--- PLAY LEVEL COUNT: \n" + values.dump());
        playerSecret->playLevelData = g.playLevelData;
    }
}

// Stops a routine and empties the caller's own id through the reference, so calling it again is
// harmless. An id that is already empty skips StopCoroutine.
void GameController::StopRoutineHandle(engine::RoutineId& handle) {
    if (handle) StopCoroutine(handle);
    // This has to come before the id is emptied, or the countdown would no longer be recognised.
    // The comparison is by value, so an empty id also matches an empty m_CountDownBattle and
    // simply hides the text once more.
    if (handle == m_CountDownBattle)
        if (engine::Text* text = textBonusBossTime.Get()) text->gameObject().SetActive(false);
    handle = {};
}

void GameController::DestroyAllRemainingUnit() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt) {
        // Every unit in the scene, board units included (templates and pooled units are inactive);
        // neutral figures are not units: DestroyAllNeutralUnitTween gives them back.
        std::vector<BaseCharacter*> units = rt->FindObjectsOfType<BaseCharacter>();
        // A neutral figure carries a BaseCharacter component too, so the search finds it. Left in,
        // it would go to the pool here while m_NeutralFigures still listed it, and
        // DestroyAllNeutralUnitTween would return it a second time.
        std::erase_if(units, [this](const BaseCharacter* unit) { return IsNeutralFigureInPlay(unit->gameObject()); });
        // Two passes, so that each unit has had OnSetDestroy before the first object goes back to
        // the pool.
        for (BaseCharacter* unit : units) unit->OnSetDestroy();
        for (BaseCharacter* unit : units) engine::ObjectPool::Instance().Return(&unit->gameObject());
    }
    // The lists are emptied even without a runtime. Their handles would otherwise point at pooled
    // objects that may soon serve as different units.
    listUnit.Clear();
    listAlly.Clear();
    listDeadAlly.Clear();
    listEnemy.Clear();
}

// ---- enemy line-up --------------------------------------------------------------------------------

EnemyLineUp::EnemyUnlocks GameController::EnemyUnlocks() {
    EnemyLineUp::EnemyUnlocks unlocks;
    const auto& classes = game().unitClassData;
    // A class that is not in the table, or whose entry is null, leaves the default of EnemyUnlocks
    // in place.
    auto read = [&classes](CharacterClass c, int& into) {
        if (const auto* data = classes.Find(c); data && *data) into = (*data)->unlockLevelEnemy;
    };
    read(CharacterClass::GiantTanker, unlocks.giantTanker);
    read(CharacterClass::DoggyRunner, unlocks.doggyRunner);
    read(CharacterClass::BatMan, unlocks.batMan);
    read(CharacterClass::GrenadeThrower, unlocks.grenadeThrower);
    return unlocks;
}

// Works from the stored level plus one and not from the level passed to InitLevel, so both have to
// agree when a line-up is built.
CharacterClass GameController::GetNextEnemyClass(int index) {
    return EnemyLineUp::GetNextEnemyClass(index, playerSecret->level + 1, EnemyUnlocks(), game().isHaveBombUnit);
}

// Gathers the facts, lets EnemyLineUp::ChooseSource pick one source and builds the line-up from
// it. Sources that place their own units return early; the others break out of the switch to reach
// the shared grid layout at the end.
void GameController::CreateEnemyLevel(int level) {
    levelType = LevelType::Normal;
    Quenzo::Game& g = game();
    if (!LevelDesignManager::instance)
        if (engine::Runtime* rt = engine::Runtime::Current())
            LevelDesignManager::instance = rt->FindObjectOfType<LevelDesignManager>(true);
    EnemyLineUp::SourceInputs in;
    // The inputs form a chain: a running level test switches off the cheat line-up, and either of
    // them switches off the PvP army.
    in.isLevelDesignTest = LevelDesignManager::instance && LevelDesignManager::instance->IsRunningTest();
    in.isCheatEnemyUnits = !in.isLevelDesignTest && g.isCheatEnemyUnits;
    // SpawnEnemyFakePvp comes last in the condition on purpose, because the FakePvp case below
    // relies on it having built the army. Moved forward, it could add units to a test or cheat
    // line-up.
    in.isPvpArmyBuilt = !in.isLevelDesignTest && !in.isCheatEnemyUnits && IsFightPvp() && SpawnEnemyFakePvp();
    in.isHaveBonusBossLevel = g.isHaveBonusBossLevel;
    in.isHasLevelBoss = g.isHasLevelBoss;
    in.storedLevel = playerSecret->level;
    in.level = level;
    using Source = EnemyLineUp::Source;
    switch (EnemyLineUp::ChooseSource(in)) {
        case Source::LevelFile:
            LevelDesignManager::instance->LoadLevel(
                [this](CharacterClass c, CharacterGroupTier t, engine::Vector3 p, engine::Vector3 a) { AddEnemyUnit(c, t, p, a); });
            // Returns without the grid layout, which would overwrite the positions read from the
            // level.
            return;
        case Source::Cheat: {
            std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
            // The zero positions are placeholders that ResetUnitPosition replaces below. An entry
            // with a count of 3 adds three units of the same class and tier.
            for (const auto& entry : config->cheatData.spawnEnemy)
                for (int i = 0; i < entry.count; ++i) AddEnemyUnit(entry.unitClass, entry.unitTier, {}, {});
            break;
        }
        // The army was already built while the inputs were gathered, so there is nothing left to
        // add or to lay out.
        case Source::FakePvp: return;
        case Source::BonusBoss:
            levelType = LevelType::BonusBoss;
            CreateBonusBossEnemy();
            return;
        case Source::BossAndFormula: {
            const int shown = level + 1;
            const CharacterClass bossClass = EnemyLineUp::BossClassOfLevel(shown);
            std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
            const float m = config->GetBossDataMultiply(bossClass, shown);
            engine::Log::Info("isHasBoss:" + std::string(g.isHasLevelBoss ? "True" : "False"));
            engine::Log::Info("level:" + engine::NumberText::ToString(int32_t{shown}));
            engine::Log::Info("level % 30:" + engine::NumberText::ToString(int32_t{shown % 30}));
            engine::Log::Info("boss class:" + CharacterClasses::Name(bossClass));
            engine::Log::Info("multiy Boss:" + engine::NumberText::ToString(m));
            const engine::Vector3 centre = centerPos ? centerPos->transform().position() : engine::Vector3{};
            if (BaseCharacter* boss = AddUnit(false, bossClass, CharacterGroupTier::Tier1, centre, {},
                                              enemyGroup.empty() ? nullptr : enemyGroup.front().Get())) {
                // The multiplier goes into hitPoint and not into maxHitPoint: 1000 points with a
                // multiplier of 1.5 become 1500. That is why GetUnitHp reads hitPoint for a boss;
                // the maximum would leave the multiplier out of the enemy total.
                boss->hitPoint *= m;
                boss->damageBossScale = m;
                boss->MoveToBattleArea();
            }
            CreateEnemyFromNumber();
            break;
        }
        case Source::Formula: CreateEnemyFromNumber(); break;
    }
    // Runs once the list is complete, because GridPosition needs the final number of units.
    ResetUnitPosition(false);
}

// Both flags are true, so the index is looked up among the boss classes and the unit is marked as
// a bonus boss. The scale of 1 adds no extra sizing.
void GameController::CreateBonusBossEnemy() {
    AddEnemyUnit(EnemyLineUp::BonusBossIndex(playerSecret->level), CharacterGroupTier::Tier1, true, true, 1.0f);
}

// Asks the formula for a count per tier and adds that many ordinary enemies. The setting
// isEnemyMergeFixedAmount selects the formula, and scaleEnemy keeps its value of 1 on the branch
// that does not use it.
void GameController::CreateEnemyFromNumber() {
    float scaleEnemy = 1.0f;
    FormulaController& formula = formulaController();
    TierCountList list;
    if (game().isEnemyMergeFixedAmount) {
        list = formula.GetNumberEnemyCountNew3(scaleEnemy);
    } else {
        int numberBoss = 0;  // line-up units are never bosses
        list = formula.GetNumberEnemyCountNew(numberBoss);
    }
    // j starts again at 0 for each tier, so the class sequence restarts as well. Counts of 3 and 2
    // give the indices 0, 1, 2 for the first tier and 0, 1 for the second.
    for (const auto& [tier, count] : list)
        for (int j = 0; j < count; ++j) AddEnemyUnit(j, tier, false, false, scaleEnemy);
}

// Builds one enemy from an index whose meaning depends on isBoss: a place among the boss classes,
// or a place in the ordinary line-up that GetNextEnemyClass turns into a class. Returns null, with
// the lists untouched, when no character could be created.
BaseCharacter* GameController::AddEnemyUnit(int index, CharacterGroupTier tier, bool isBoss, bool isBossBonus,
                                            float scaleEnemy) {
    const CharacterClass unitClass = isBoss ? EnemyLineUp::BossClassByIndex(index) : GetNextEnemyClass(index);
    BaseCharacter* unit = InstantiateCharacter(unitClass, tier);
    if (!unit) return nullptr;
    engine::GameObject* parent = enemyGroup.empty() ? nullptr : enemyGroup.front().Get();
    unit->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    unit->transform().SetLocalEulerAngles({});
    // Tier, side, size flag and centre are all filled in before DoStart, so that the unit does not
    // start with values left from elsewhere.
    unit->characterGroupTier = tier;
    unit->isEnemy = true;
    unit->SetIsBigUnit(unit->CharacterClass() == CharacterClass::GiantTanker);
    unit->IsBonusBossUnit = isBossBonus;
    listEnemy.Add(unit);
    listUnit.Add(unit);
    if (centerPos) unit->centerPos = centerPos->transform().position();
    unit->DoStart();
    unit->SetVisualUnit();
    unit->SetIdle();
    unit->SetScaleByLimitEnemy(1.0f, scaleEnemy);
    UpdateUnitCountText();
    // Lays out the whole enemy side again, because each added unit changes the count that the grid
    // places depend on. The bonus boss path needs this call, as it skips the layout at the end of
    // CreateEnemyLevel.
    ResetUnitPosition(false);
    return unit;
}

// This overload takes the class and place as given, for level files and cheat entries, and goes
// through AddUnit instead of the index lookup.
BaseCharacter* GameController::AddEnemyUnit(CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position,
                                            engine::Vector3 angles) {
    return AddUnit(false, unitClass, tier, position, angles, enemyGroup.empty() ? nullptr : enemyGroup.front().Get());
}

// Puts a side on its grid. Allies keep their parent and rotation; enemies are first moved under
// the first enemy group, since the grid place is local to the parent.
void GameController::ResetUnitPosition(bool isAlly) {
    const UnitList& list = isAlly ? listAlly : listEnemy;
    engine::GameObject* parent = enemyGroup.empty() ? nullptr : enemyGroup.front().Get();
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        BaseCharacter* unit = list[static_cast<std::size_t>(i)];
        if (!unit) continue;
        if (!isAlly) {
            unit->transform().SetParent(parent ? &parent->transform() : nullptr, true);
            unit->transform().SetLocalEulerAngles({});
        }
        // A boss keeps its own place but still counts in i and n. With a boss at index 0 of ten
        // units, the other nine take slots 1 to 9 of a grid for ten. Empty handles leave a gap in
        // the same way.
        if (!unit->IsBossUnit) unit->transform().SetLocalPosition(EnemyLineUp::GridPosition(i, n, isAlly));
    }
}

// ---- fight button and battle start ----------------------------------------------------------------

float GameController::GetUnitHp(const BaseCharacter* unit) {
    // Missing and dead units count as zero, so GetSumUnitHp can walk a list that still holds them.
    if (!unit || !unit->IsAlive()) return 0.0f;
    return unit->IsBossUnit ? unit->hitPoint : unit->maxHitPoint;
}

float GameController::GetSumUnitHp(const UnitList& list) {
    float sum = 0.0f;
    for (const auto& h : list.items()) sum += GetUnitHp(h.Get());
    return sum;
}

// Without a strength bar the value counts as a full 100, in line with OnFightStart, which takes a
// missing bar as Perfect.
int GameController::CurrentStrengthBarValue() const {
    const StrengthBar* bar = strengthBar.Get();
    return bar ? bar->StrengthValue() : 100;
}

void GameController::OnClickFight() {
    // The state changes just below, so a second click during the delay is ignored and cannot
    // schedule another start.
    if (currentGameState != GameState::Init) return;
    Quenzo::Events::Raise(Quenzo::GameEvent::START_FIGHT);
    SetState(GameState::PrepareToFight);
    if (GroupFighting* fighting = groupFighting.Get())
        if (BattleStatusBar* bar = fighting->battleStatusBar.Get()) bar->ResetBar();
    if (GroupInit* init = groupInit.Get()) {
        if (engine::Button* b = init->buttonBuy.Get()) b->gameObject().SetActive(false);
        if (engine::Button* b = init->buttonFight.Get()) b->gameObject().SetActive(false);
        // The bar stays up until the fight starts: no purchase by ad in that second either.
        if (engine::Button* b = init->buttonShowAdsBuyUnit.Get()) b->gameObject().SetActive(false);
    }
    StrengthBar* bar = strengthBar.Get();
    // The bar is switched off before its verdict is read, so the text here, the analytics value
    // and the type read later in OnFightStart are meant to describe the same stop.
    if (bar) bar->isActive = false;
    if (StrengthBar* mirror = strengthBarUI.Get()) mirror->isActive = false;
    if (EffectCoinUI* effect = effectStrengthBar.Get())
        if (engine::Text* text = effect->text()) {
            const bool perfect = bar && bar->StrengthBarType() == StrengthBarType::Perfect;
            text->fontSize = perfect ? 200 : 100;
            text->text = bar ? bar->HandStrengthText() : "";
        }
    // Counts and hit point totals are taken now, before the first casualty, so they describe both
    // armies as they stood at the click.
    numberAllyBeginMatch = static_cast<int>(listAlly.size());
    numberEnemyBeginMatch = static_cast<int>(listEnemy.size());
    totalAllyHp = GetSumUnitHp(listAlly);
    totalEnemyHp = GetSumUnitHp(listEnemy);
    Handle<GameController> self(this);
    // The callback holds a handle because the controller may be gone when the delay ends. The
    // state test drops the start if something else has changed the state in the meantime.
    m_Session.Delay(kFightStartDelay, [self] {
        GameController* gc = self.Get();
        if (gc && gc->currentGameState == GameState::PrepareToFight) gc->OnFightStart();
    });
    PushEvent("click_fight", 1.0f, nullptr);
    PushEvent("strength_bar_value_100", static_cast<float>(CurrentStrengthBarValue()), nullptr);
    m_TimeStartFight = engine::Time::time();
    if (BattleStatusBarNew* status = battleBarNew.Get()) status->m_MaxValue = GetSumUnitHp(listEnemy);
    // Both kinds are announced, but OnSpawnNeutralUnit answers the one that matches the kind drawn
    // for this battle. At most one of the two therefore spawns, and neither does when the drawn
    // kind is OnTrack.
    Quenzo::Events::RaiseSpawnNeutralUnit(Quenzo::Game::NeutralUnitType::Circle);
    Quenzo::Events::RaiseSpawnNeutralUnit(Quenzo::Game::NeutralUnitType::Rectangle);
}

void GameController::OnFightStart() {
    TweenBarriers(false);
    SetState(GameState::Fighting);
    if (GroupInit* init = groupInit.Get())
        if (engine::Button* b = init->buttonFight.Get()) b->gameObject().SetActive(true);
    AddAllUnitEvent();
    // The cast below uses this value as an index into AllHandStrengthText, so the order of the
    // enum and of the texts has to match.
    StrengthBarType type = strengthBar ? strengthBar->StrengthBarType() : StrengthBarType::Perfect;
    // The first level never logs a verdict below Great.
    if (playerSecret->level == 0 && type < StrengthBarType::Great) type = StrengthBarType::Great;
    engine::Log::Info("strengbar type:" + std::string(StrengthBar::AllHandStrengthText[static_cast<int>(type)]));
    // The old routines are stopped before new ids are stored. Otherwise an overwritten id could
    // leave a second countdown or enemy wave running with no way to stop it.
    StopRoutineHandle(m_SendEnemyArmyCorou);
    StopRoutineHandle(m_CountDownBattle);
    m_CountDownBattle = m_Session.StartRoutine(CountDownBattle());
    m_SendEnemyArmyCorou = m_Session.StartRoutine(SendEnemyArmy());
    game().isTutShow = true;
}

// Prepares both sides, since listUnit holds allies and enemies alike. Handles whose unit is gone
// are skipped.
void GameController::OnPrepareToStartFight() {
    for (const auto& h : listUnit.items())
        if (BaseCharacter* unit = h.Get()) unit->PrepareFight();
}

void GameController::SetBarriers(bool isClose) {
    // A turn still in progress has to end first, or its next update would overwrite the angles set
    // here.
    m_BarriersSeq.Kill();
    m_BarriersSeq = {};
    const engine::Vector3 angles = isClose ? engine::Vector3{0, 0, 90} : engine::Vector3{0, 0, 0};
    for (const auto& h : m_Barriers)
        if (engine::GameObject* barrier = h.Get()) barrier->transform().SetLocalEulerAngles(angles);
}

// The flag names the starting pose, which SetBarriers applies at once; the tween then turns to the
// opposite one. With false the barriers go from 0 to 90 degrees about z, with true from 90 back to
// 0.
void GameController::TweenBarriers(bool isClose) {
    SetBarriers(isClose);
    const engine::Vector3 to = isClose ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 0, 90};
    m_BarriersSeq = engine::Tweens::CreateSequence();
    for (const auto& h : m_Barriers) {
        engine::GameObject* barrier = h.Get();
        if (!barrier) continue;
        Handle<engine::GameObject> target(barrier);
        // All turns are inserted at second 0, so the barriers move together. Clearing x and y
        // after each step keeps the rotation purely about z. The handle covers a barrier that
        // disappears during the turn.
        m_BarriersSeq.Insert(0.0f, engine::Tweens::LocalRotate(barrier->transform(), to, kBarrierSeconds).OnUpdate([target] {
            if (engine::GameObject* b = target.Get()) {
                engine::Quaternion q = b->transform().localRotation();
                q.x = 0.0f;
                q.y = 0.0f;
                b->transform().SetLocalRotation(q);
            }
        }));
    }
    m_BarriersSeq.Play();
    // Handing the sequence to the session ties it to this battle, so the Renew at the next set-up
    // covers it too.
    m_Session.Keep(m_BarriersSeq);
}
