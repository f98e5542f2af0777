// The game-over text: bands by lower edge, rows on one edge drawn alike, a share below every edge
// or NaN taking the lowest band, a side without texts, bonus texts and the version's set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BattleTestSupport.h"
#include "battle/BattleScreens.h"
#include "battle/GroupGameOver.h"
#include "core/Pool.h"
#include "state/Game.h"
#include "state/GameOverTextConfig.h"

namespace {

class GameOverTextTest : public BattleTest {
protected:
    // The config must be in the pool before the screen is set up, because the screen gets its
    // texts from there.
    void SetUp() override {
        BattleTest::SetUp();
        auto config = std::make_shared<GameOverTextConfig>();
        // Each row holds the side, the text and the lower edge in percent. Two win rows share the
        // edge 90, and the loss side has no row at 0, so a loss below 10 percent has no band of
        // its own.
        config->textNormal = {{true, "w0", 0}, {true, "w50", 50}, {true, "w90", 90}, {true, "w90b", 90}, {false, "l10", 10}};
        config->textPolite = {{true, "polite", 0}, {false, "polite", 0}};
        config->textTrash = {{true, "trash", 0}, {false, "trash", 0}};
        Quenzo::Pool::Set<GameOverTextConfig>(config);
        screen = BattleScreens::BuildGameOver(nullptr);
        screen->SetupABTestTextGameOver();
    }
    // The text the result banner shows (both its text fields).
    std::string Shown() const {
        const GroupGameOverWinLose* banner = screen->ShownBanner();
        // With no banner up, a readable text comes back, so the comparison fails with a message
        // instead of reading through null.
        if (!banner) return "<no banner>";
        EXPECT_EQ(banner->textWinLost->text, banner->textWinLostUI->text);
        return banner->textWinLost->text;
    }
    static bool Among(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    GroupGameOver* screen = nullptr;
};

TEST_F(GameOverTextTest, TheShareFindsItsBand) {
    struct Case {
        bool win;
        float share;
        std::set<std::string> allowed;
    };
    // Shares are fractions while edges are percents, and an edge belongs to its own band: 0.5 is
    // 50 and takes w50, while 0.49 is 49 and falls back to w0.
    const Case cases[] = {
        {true, 0.95f, {"w90", "w90b"}},
        {true, 0.9f, {"w90", "w90b"}},
        {true, 0.5f, {"w50"}},
        {true, 0.49f, {"w0"}},
        {true, 0.0f, {"w0"}},
        {true, -0.2f, {"w0"}},           // below the lowest edge: the lowest band
        {true, std::nanf(""), {"w0"}},   // 0 / 0
        {false, 0.05f, {"l10"}},         // the loss side starts at 10
        {false, std::nanf(""), {"l10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " " << c.share);
        // A band with one text must give it whatever the seed, and the 90 band may give either of
        // its two but nothing else.
        for (int seed = 0; seed < 8; ++seed) {
            engine::Random::InitState(seed);
            EXPECT_EQ(c.allowed.count(screen->GetTextByPercentage(c.win, c.share)), 1u);
        }
    }
    // Both rows of the 90 edge come up over seeds.
    std::set<std::string> seen;
    // The loop above would also pass if one of the two rows were never drawn, so the texts are
    // collected here and both must appear.
    for (int seed = 0; seed < 64; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(screen->GetTextByPercentage(true, 0.95f));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"w90", "w90b"}));
}

TEST_F(GameOverTextTest, ASideWithoutTextsAndTheVersionsSets) {
    Quenzo::Pool::Get<GameOverTextConfig>()->textNormal = {{true, "only a win", 0}};
    screen->SetupABTestTextGameOver();
    // A side without rows gives an empty text and does not borrow a row from the other side.
    EXPECT_EQ(screen->GetTextByPercentage(false, 0.5f), "");
    EXPECT_EQ(screen->GetTextByPercentage(true, 0.5f), "only a win");
    struct Case {
        int version;
        const char* text;
    };
    for (const Case c : {Case{1, "polite"}, Case{2, "trash"}, Case{0, "only a win"}}) {
        // Only the version changes here and the setup is not called again, so ShowEffectGameOver
        // itself has to follow the current version.
        Quenzo::Pool::Get<Quenzo::Game>()->gameOverTextVersion = c.version;
        screen->ShowEffectGameOver(true, false, 0.7f);
        EXPECT_EQ(Shown(), c.text) << c.version;
        EXPECT_EQ(screen->ShownBanner(), screen->gameOverWin.Get());
    }
    // The second argument marks a bonus level and outweighs the result when the banner is chosen:
    // even a loss shows the bonus banner. The result still decides which list the text comes from,
    // and since that text can vary, only its membership is checked.
    screen->ShowEffectGameOver(false, true, 0.7f);
    EXPECT_TRUE(Among(GroupGameOver::TextLoseBonus, Shown())) << "a bonus level shows a bonus text: " << Shown();
    EXPECT_EQ(screen->ShownBanner(), screen->gameOverBonus.Get());
    screen->ShowEffectGameOver(true, true, 0.7f);
    EXPECT_TRUE(Among(GroupGameOver::TextWinBonus, Shown())) << Shown();
}

}  // namespace
