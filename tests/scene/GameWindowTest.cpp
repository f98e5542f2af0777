// The game in its window as a player meets it: the whole scene on SDL's dummy video driver with the
// software renderer, fixed seeds, a fixed device clock and a fresh data folder, driven by SDL mouse
// events at the buttons' and slots' places on the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "battle/BaseCharacter.h"
#include "battle/BattleStateHash.h"
#include "battle/Fnv1a.h"
#include "battle/GameController.h"
#include "battle/GroupFighting.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/GroupOpenCard.h"
#include "battle/SpawnController.h"
#include "core/Controllers.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "core/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/AdPanel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GoldenImage.h"
#include "frontend/Window.h"
#include "scene/GameScene.h"
#include "state/ConfigAssets.h"
#include "state/PlayerSecret.h"

namespace {

using State = GameController::GameState;

class GameWindowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        folder = std::filesystem::temp_directory_path() / ("skirmish-window-" + std::to_string(::getpid()));
        Start();
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::remove(events);
    }

    // A new install: fresh folder, every random source and the device clock fixed.
    void Start() {
        Quenzo::ResetProcessStateForTests();
        engine::PreferenceStore::ResetForTests();
        std::filesystem::remove_all(folder);
        events = folder.string() + "-events.jsonl";
        std::filesystem::remove(events);
        engine::Settings::SetOverride("analytics_events_file", events.string());
        engine::WallClock::SetManual(engine::DateTime(2024, 1, 1, 9, 0, 0, engine::DateTimeKind::Utc), engine::TimeSpan());
        engine::Random::InitState(7);
        RandomUtils::Seed(7);
        runtime = std::make_unique<engine::Runtime>();
        frontend::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.softwareRenderer = true;
        std::string error;
        window = frontend::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        Quenzo::ConfigAssets::LoadAll();
        GameSceneOptions sceneOptions;
        sceneOptions.dataFolder = folder.string();
        scene = GameScene::Build(sceneOptions);
    }
    void Stop() {
        runtime.reset();
        engine::PreferenceStore::ResetForTests();
        window.reset();
        Quenzo::ResetProcessStateForTests();
        engine::WallClock::ResetForTests();
    }

    void Frame() {
        window->PumpEvents(*runtime);
        runtime->Step(kFrame);
        window->Draw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    GameController& gc() { return *scene.gameController; }
    State state() { return gc().currentGameState; }

    // Engine screen points count from the bottom-left; SDL's from the top-left.
    static void Push(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = kHeight - 1 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
        }
        SDL_PushEvent(&e);
    }
    static engine::Vector2 Centre(const engine::Button& button) {
        const auto corners = engine::RectTransform::Of(button.gameObject()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    engine::Vector2 SlotOnScreen(int pos) {
        auto* spawn = Controllers::Get<Quenzo::SpawnController>();
        const engine::Vector3 world = spawn->spawnArea().GetPostion(pos, 0, 1);
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A press and release at the button's place, a frame each.
    void Click(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name << " is hidden";
        const engine::Vector2 at = Centre(*button);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Push(SDL_MOUSEBUTTONUP, at);
        Frame();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Push(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            Push(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * i / 10.0f, from.y + (to.y - from.y) * i / 10.0f});
            Frame();
        }
        Push(SDL_MOUSEBUTTONUP, to);
        Frames(2);
    }
    golden::Capture Shot() { return golden::Capture(window->Capture()); }

    std::filesystem::path folder;
    std::filesystem::path events;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<frontend::Window> window;
    GameScene scene;

    // The player's record, the units on the field and the random sources.
    uint64_t StateHash() {
        Fnv1a h;
        h.Text(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->ToJsonText());
        for (std::size_t i = 0; i < gc().listUnit.size(); ++i)
            if (const BaseCharacter* u = gc().listUnit[i]) BattleStateHash::Unit(h, *u);
        BattleStateHash::RandomSources(h);
        return h.hash();
    }
    std::string Events() {
        std::ifstream in(events);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const engine::Button* Shown(std::initializer_list<const engine::Button*> buttons) {
        for (const engine::Button* b : buttons)
            if (b && b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }

    struct Played {
        uint64_t hash = 0;
        std::string events;
    };
    // The first two levels of a new install, as a player clicks them: the tutorial merge (a drag
    // of one unit onto its equal), fight, hold to the end, next; then a unit bought (by gold, or
    // by the ad when short of gold) and its card accepted, and the second fight held. The three
    // golden images are taken on the way.
    Played PlayFirstLevels(bool compareGolden) {
        Frames(120);
        auto& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        EXPECT_EQ(state(), State::Init);
        if (compareGolden) golden::ExpectMatchesGolden(Shot(), "game_board_360x640");

        Drag(SlotOnScreen(2), SlotOnScreen(1));
        Frames(30);
        const auto merged = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->groups;
        EXPECT_TRUE(std::any_of(merged.begin(), merged.end(), [](const auto& g) { return g && g->unitTier == CharacterGroupTier::Tier2; }));

        Click(gc().groupInit->buttonFight.Get());
        EXPECT_TRUE(FramesUntil([&] { return state() == State::Fighting; }, 600));
        const engine::Vector2 hold = Centre(*gc().groupFighting->buttonHoldFight.Get());
        Push(SDL_MOUSEBUTTONDOWN, hold);
        EXPECT_TRUE(FramesUntil([&] { return state() == State::GameOver; }, 60 * 120));
        Push(SDL_MOUSEBUTTONUP, hold);
        const engine::Button* next = nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            next = Shown({gc().groupGameOver->gameOverButtonNext.Get(), gc().groupGameOver->gameOverButtonNoThanks.Get()});
            return next != nullptr;
        }, 60 * 20));
        Frames(60);  // the banner's and the wheel panel's tweens have run
        if (compareGolden) golden::ExpectMatchesGolden(Shot(), "game_over_360x640");
        Click(next);
        EXPECT_TRUE(FramesUntil([&] { return state() == State::Init; }, 600));
        EXPECT_EQ(player.level, 1) << "the first level is won";
        Frames(60);

        // Shown level 2: buy a unit and accept its card.
        const engine::Button* buy = Shown({gc().groupInit->buttonBuy.Get(), gc().groupInit->buttonShowAdsBuyUnit.Get()});
        EXPECT_NE(buy, nullptr) << "neither the buy nor the buy-with-ad button shows";
        if (buy) {
            Click(buy);
            GroupOpenCard* card = gc().groupOpenCard.Get();
            const engine::Button* claim = nullptr;
            EXPECT_TRUE(FramesUntil([&] {
                claim = Shown({card->buttonClaim.Get(), card->chooseOneClaim.Get()});
                return claim != nullptr;
            }, 60 * 30));
            // Bought by the ad when short of gold: the local ad panel closes once its countdown
            // has granted the card.
            if (engine::AdPanel* ad = runtime->FindObjectOfType<engine::AdPanel>(); ad && ad->IsOpen()) {
                EXPECT_TRUE(FramesUntil([&] { return ad->IsCloseButtonShown(); }, 60 * 30));
                Click(ad->CloseButton());
            }
            if (claim) Click(claim);
            Frames(60);
        }
        EXPECT_EQ(state(), State::Init);

        Click(gc().groupInit->buttonFight.Get());
        EXPECT_TRUE(FramesUntil([&] { return state() == State::Fighting; }, 600));
        Push(SDL_MOUSEBUTTONDOWN, hold);
        Frames(90);
        if (compareGolden) golden::ExpectMatchesGolden(Shot(), "game_fight_360x640");
        Push(SDL_MOUSEBUTTONUP, hold);
        Frame();
        return {StateHash(), Events()};
    }
};

TEST_F(GameWindowTest, ANewInstallPlaysItsFirstLevelsWithTheMouseAlikeTwice) {
    const Played first = PlayFirstLevels(true);
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level, 1);
    // The second level is saved as set up.
    runtime->Quit();
    EXPECT_TRUE(std::filesystem::exists(folder / engine::PreferenceStore::kFileName));
    EXPECT_NE(first.events.find("\"level\":2"), std::string::npos);
    Stop();
    Start();
    const Played second = PlayFirstLevels(true);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.events, second.events);
}

}  // namespace
