// The auto-play bot in the built game scene, on the manual clock: its switch, and what a decision
// run does and does not do on boards set up for each case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "balance/FormulaController.h"
#include "battle/GameController.h"
#include "battle/GroupInit.h"
#include "battle/GroupUnitScene.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/SpawnArea.h"
#include "battle/StrengthBar.h"
#include "battle/UpgradeTalentController.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "devtools/AutoPlayController.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "scene/GameScene.h"
#include "services/ServicesReset.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;
using Quenzo::AutoPlayController;
using Quenzo::Game;
using Quenzo::GroupUnit;
using State = GameController::GameState;

namespace {

class AutoPlayControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        folder = fs::temp_directory_path() / ("skirmish-autoplay-bot-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Quenzo::ResetServicesStateForTests();
        fs::remove_all(folder);
    }

    // The game scene with the switch at `switchValue`; awake has run, start not yet.
    void Build(int switchValue) {
        engine::PreferenceStore::SetDataFolder(folder);
        engine::PreferenceStore::Default().SetInt(AutoPlayController::kPreferenceKey, switchValue);
        engine::PreferenceStore::Default().Save();
        GameSceneOptions options;
        options.dataFolder = folder.string();
        scene = GameScene::Build(options);
        gc = scene.gameController;
        bot = Controllers::Get<AutoPlayController>();
        game = Quenzo::Pool::Get<Game>();
        player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    }
    // Switched on and started, with the start's own decision run stopped: the board is the test's.
    void BuildQuiet() {
        Build(1);
        ASSERT_NE(bot, nullptr);
        Frame();
        runtime->StopAllRoutines(bot);
        ASSERT_EQ(gc->currentGameState, State::Init);
    }
    Quenzo::SpawnArea& Board() { return *game->spawnArea.Get(); }
    void SetGold(int64_t gold) { player->safeMoney->SetValue(gold); }
    // Every unlocked slot gets a group of `classOf(i)` at `tierOf(i)`, respawned.
    void FillBoard(const std::function<CharacterClass(int)>& classOf, const std::function<CharacterGroupTier(int)>& tierOf) {
        int i = 0;
        for (const auto& g : player->groups) {
            Quenzo::ClearUnits(*g, Board());
            g->unitClass = classOf(i);
            g->unitTier = tierOf(i);
            ++i;
            Board().SpawnGroup(g, false, true);
        }
    }
    void EmptyBoard() {
        FillBoard([](int) { return CharacterClass::None; }, [](int) { return CharacterGroupTier::Tier1; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    fs::path folder;
    GameScene scene;
    GameController* gc = nullptr;
    AutoPlayController* bot = nullptr;
    Game* game = nullptr;
    Quenzo::PlayerSecret* player = nullptr;
};

TEST_F(AutoPlayControllerTest, TheSwitchTurnsAutoPlayOnForOneRunOnly) {
    Build(0);
    Frames(3);
    EXPECT_FALSE(game->isAutoPlay);
    EXPECT_FALSE(game->isCollectFakePvpData);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt(AutoPlayController::kPreferenceKey, -1), 0);
    EXPECT_EQ(bot->actingRunCount(), 0);
    runtime.reset();
    Quenzo::ResetServicesStateForTests();
    runtime = std::make_unique<engine::Runtime>();

    Build(1);
    EXPECT_TRUE(game->isAutoPlay);
    EXPECT_TRUE(game->isCollectFakePvpData);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), AutoPlayController::kAwakeTimeScale);
    game->skipLevelOffset = true;  // as an A/B result may leave it
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), AutoPlayController::kStartTimeScale);
    EXPECT_EQ(Game::maxUnitTier, CharacterGroupTier::Tier10);
    EXPECT_FALSE(game->skipLevelOffset);
    engine::GameObject::Destroy(&bot->gameObject());
    Frame();
    engine::PreferenceStore onDisk(folder / engine::PreferenceStore::kFileName);
    EXPECT_EQ(onDisk.GetInt(AutoPlayController::kPreferenceKey, -1), 0) << "an unsaved 0 leaves the next run in auto-play";
}

TEST_F(AutoPlayControllerTest, AFullBoardShortOfGoldBuysAndMovesNothingAndFights) {
    BuildQuiet();
    // Every slot taken, no two groups alike.
    FillBoard([](int) { return CharacterClass::PunchMan; }, [](int i) { return static_cast<CharacterGroupTier>(i % 10); });
    SetGold(0);
    std::vector<std::pair<int, CharacterGroupTier>> before;
    for (const auto& g : player->groups) before.emplace_back(g->position, g->unitTier);
    const size_t slots = player->groups.size();
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Frames(AutoPlayController::kWaitFrames);
    EXPECT_EQ(bot->actingRunCount(), 1);
    EXPECT_EQ(player->groups.size(), slots);
    std::vector<std::pair<int, CharacterGroupTier>> after;
    for (const auto& g : player->groups) after.emplace_back(g->position, g->unitTier);
    EXPECT_EQ(after, before) << "no purchase, merge or move";
    EXPECT_EQ(gc->Balance(), 0);
    StrengthBar* bar = gc->strengthBar.Get();
    ASSERT_NE(bar, nullptr);
    const float x = bar->arrow->transform().localPosition().x;
    const float left = bar->transformLeft->transform().localPosition().x;
    ASSERT_LT(left, 0.0f);
    EXPECT_GE(x, 0.2f * left);
    EXPECT_LE(x, 0.0f);
    EXPECT_EQ(gc->currentGameState, State::PrepareToFight) << "fight pressed";
}

TEST_F(AutoPlayControllerTest, ATopTierPairNeverMergesAndAMoveKeepsTheUnitObjects) {
    BuildQuiet();
    ASSERT_GE(player->groups.size(), 3u);
    FillBoard([](int i) { return i < 2 ? CharacterClass::PunchMan : CharacterClass::None; },
              [](int i) { return i < 2 ? CharacterGroupTier::Tier10 : CharacterGroupTier::Tier1; });
    EXPECT_FALSE(bot->TryMerge());
    EXPECT_EQ(player->groups[0]->unitTier, CharacterGroupTier::Tier10);
    EXPECT_EQ(player->groups[1]->unitClass, CharacterClass::PunchMan);

    // A pair below the top merges, once.
    player->groups[0]->unitTier = player->groups[1]->unitTier = CharacterGroupTier::Tier9;
    EXPECT_TRUE(bot->TryMerge());
    int occupied = 0;
    for (const auto& g : player->groups) occupied += g->IsEmpty() ? 0 : 1;
    EXPECT_EQ(occupied, 1);
    EXPECT_FALSE(bot->TryMerge());

    std::shared_ptr<GroupUnit> from;
    for (const auto& g : player->groups)
        if (!g->IsEmpty()) from = g;
    const auto units = from->listUnits;
    ASSERT_FALSE(units.empty());
    ASSERT_TRUE(bot->TryMove());
    EXPECT_TRUE(from->IsEmpty());
    std::shared_ptr<GroupUnit> to;
    for (const auto& g : player->groups)
        if (!g->IsEmpty()) to = g;
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->listUnits, units) << "the same unit objects";
    for (size_t i = 0; i < units.size(); ++i) {
        const engine::Vector3 want = Board().GetPostion(to->position, static_cast<int>(i), static_cast<int>(units.size()));
        const engine::Vector3 got = units[i]->transform().position();
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.z, want.z);
    }
    EmptyBoard();
    EXPECT_FALSE(bot->TryMove()) << "nothing to move";
}

TEST_F(AutoPlayControllerTest, TheHoldLastsUntilEveryOccupiedGroupWasSent) {
    BuildQuiet();
    SetGold(0);
    FillBoard([](int i) { return i < 3 ? CharacterClass::PunchMan : CharacterClass::None; },
              [](int i) { return static_cast<CharacterGroupTier>(i); });
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Frames(AutoPlayController::kWaitFrames);
    ASSERT_EQ(gc->currentGameState, State::PrepareToFight);
    bool held = false;
    for (int i = 0; i < 600 && gc->currentGameState != State::GameOver; ++i) {
        Frame();
        if (gc->isHoldFight) {
            held = true;
            EXPECT_EQ(gc->currentGameState, State::Fighting);
        } else if (held) {
            // Released: nothing is left to send, or the fight is over.
            EXPECT_TRUE(gc->GetGroupUnit() == nullptr || gc->currentGameState != State::Fighting);
            break;
        }
    }
    EXPECT_TRUE(held) << "the hold began with Fighting";
    EXPECT_FALSE(gc->isHoldFight);
    EXPECT_EQ(gc->GetGroupUnit(), nullptr) << "every occupied group was sent";
}

TEST_F(AutoPlayControllerTest, AnUpgradeThatLeavesTooLittleGoldForTheNextEndsTheRunInItsFrame) {
    BuildQuiet();
    auto* talents = Controllers::Get<UpgradeTalentController>();
    GroupInit* init = gc->groupInit.Get();
    ASSERT_TRUE(talents && init && gc->groupUpgradeTalent.Get());
    game->isHaveTalents = true;
    const int64_t price = gc->CurrentUpgradeTalentPrice();
    ASSERT_GT(price, 0);
    SetGold(price);
    if (engine::Button* b = init->buttonUpgradeTalent.Get()) b->SetInteractable(true);
    gc->groupUpgradeTalent->EnableButtonBuy(true);
    ASSERT_TRUE(init->imageTalentNote->activeInHierarchy());
    const int count = talents->UpgradeTalentCount();
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Frames(AutoPlayController::kWaitFrames);
    EXPECT_EQ(bot->actingRunCount(), 1);
    EXPECT_EQ(talents->UpgradeTalentCount(), count + 1) << "one talent raised";
    EXPECT_LT(gc->Balance(), gc->CurrentUpgradeTalentPrice());
    EXPECT_EQ(gc->currentGameState, State::PrepareToFight) << "the run went on to fight in the same frame";
}

// Raises one event at each of two frame numbers, from inside the frame's updates.
class RaiseAt : public engine::Component {
public:
    int64_t first = 0, second = 0;
    void Update() override {
        const int64_t f = engine::Time::frameCount();
        if (f == first) Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS);
        if (f == second) Quenzo::Events::Raise(Quenzo::GameEvent::UNLOCK_NEW_SLOT);
    }
};

TEST_F(AutoPlayControllerTest, ANewerTriggerSupersedesARunThatHasNotActed) {
    BuildQuiet();
    SetGold(0);
    auto* raiser = engine::GameObject::Create("RaiseAt")->AddComponent<RaiseAt>();
    raiser->first = engine::Time::frameCount() + 1;
    raiser->second = raiser->first + 2;
    Frames(2 + 2 * AutoPlayController::kWaitFrames);
    EXPECT_EQ(bot->actingRunCount(), 1);
    EXPECT_EQ(gc->currentGameState == State::PrepareToFight || gc->currentGameState == State::Fighting, true);
}

}  // namespace
