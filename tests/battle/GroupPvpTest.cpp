// The arena's screens: the chest bar's stages, the opponent cards, the player's arena name, and the
// offline look with its countdown.
#include <gtest/gtest.h>

#include <regex>

#include "LevelFlowTestSupport.h"
#include "battle/FakePvpController.h"
#include "battle/GroupInit.h"
#include "battle/GroupPvp.h"
#include "battle/PvpRewardChestBar.h"
#include "battle/PvpTuskelInfo.h"
#include "engine/NetworkReachability.h"
#include "state/PvpData.h"

namespace {

class GroupPvpTest : public flow_test::LevelFlowFixture {
protected:
    // The switch must be set before BuildFlow, which copies it into the scene options. BuildFlow
    // already steps one frame, and the panel needs one more.
    void Start() {
        arenaAndTalents = true;
        BuildFlow();
        Frame();  // the panel's own start
    }
    GroupPvp& panel() { return *scene.features.groupPvp.Get(); }
    PvpRewardChestBar& chestBar() { return *panel().pvpRewardChestBar.Get(); }
    // The arena button's text: its second child.
    std::string ArenaButtonText() {
        // The lookup goes by child position, so reordering the button's children in the scene
        // would break it.
        return gc().groupInit->buttonPvP->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->text;
    }
    PvpData& pvp() { return *Quenzo::Pool::Get<PvpData>(); }
};

TEST_F(GroupPvpTest, ChestBarStages) {
    Start();
    struct Case {
        int wins;
        std::vector<int> numbers;
        int done;  // markers done from the first
        float fill;
        bool armed;
    };
    // Five markers have four gaps between them, so the fill is (wins - 1) / 4 held between 0 and
    // 1: 3 wins give 0.5 and 4 give 0.75. The chest is armed from 5 wins on, and 7 wins look the
    // same as 5.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}, 0, 0.0f, false},   {1, {1, 2, 3, 4, 5}, 1, 0.0f, false},
        {3, {1, 2, 3, 4, 5}, 3, 0.5f, false},   {4, {1, 2, 3, 4, 5}, 4, 0.75f, false},
        {5, {1, 2, 3, 4, 5}, 5, 1.0f, true},    {7, {1, 2, 3, 4, 5}, 5, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " wins");
        // The count is plain data; the bar follows it when UpdateTreasureBar is called.
        pvp().treasureBattleCount = c.wins;
        panel().UpdateTreasureBar();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(chestBar().MarkerNumber(i), c.numbers[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(chestBar().IsMarkerDone(i), i < c.done) << i;
        }
        EXPECT_FLOAT_EQ(chestBar().m_Progress->fillAmount(), c.fill);
        EXPECT_EQ(panel().chestClose->interactable(), c.armed);
        EXPECT_EQ(panel().chestShake().IsActive(), c.armed) << "the armed chest shakes";
        EXPECT_TRUE(panel().chestClose->gameObject().activeSelf());
        EXPECT_FALSE(panel().chestOpen->gameObject().activeSelf());
    }
    // The last case left the chest armed and shaking, so opening it has something to stop.
    panel().OnOpenChest();
    EXPECT_FALSE(panel().chestShake().IsActive());
    EXPECT_TRUE(panel().chestOpen->gameObject().activeSelf());
}

TEST_F(GroupPvpTest, OpponentCardsAndTheArenaName) {
    Start();
    // value_or returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the test.
    const std::string& name = player().playerPvpName.value_or("");
    // One digit from 1 to 9 and four to six more make a number from 10000 to 9999999 without a
    // leading zero.
    EXPECT_TRUE(std::regex_match(name, std::regex("Player [1-9][0-9]{4,6}"))) << name;
    EXPECT_EQ(panel().playerNameInputField->text(), name);

    PvpTuskelData opponent;
    opponent.name = "Viper";
    opponent.level = 45;
    opponent.reward = PvpRewardType::Card3;
    // An opponent who cannot be fought shows the won button in place of the battle button.
    opponent.isCanFight = false;
    struct Case {
        std::optional<std::string> code;
        bool flagShown;
        std::string sprite;
    };
    // A missing country code falls back to the US flag, while a code without a flag hides the
    // image.
    for (const Case& c : {Case{"DE", true, "Flags/DE"}, Case{std::nullopt, true, "Flags/US"}, Case{"XX", false, ""}}) {
        opponent.codeCountry = c.code;
        // The same card is filled three times, so each fill must overwrite what the last one left;
        // the third has to hide the flag that the second one showed.
        PvpTuskelInfo& card = *panel().tuskelInfoArray[2].Get();
        card.SetTuskelData(opponent, config->fakeNameData.get());
        EXPECT_EQ(card.textName->text, "VIPER");
        EXPECT_EQ(card.textLevel->text, "45");
        EXPECT_EQ(card.imageCountry->gameObject().activeSelf(), c.flagShown) << c.sprite;
        EXPECT_EQ(card.imageCountry->sprite, c.sprite);
        EXPECT_FALSE(card.buttonBattle->gameObject().activeSelf());
        EXPECT_TRUE(card.buttonBattleWon->gameObject().activeSelf());
        EXPECT_TRUE(card.rewardCard3->activeSelf());
        EXPECT_FALSE(card.rewardGold->activeSelf());
    }
    // Large amounts are shortened to whole billions: 12,345,678,901 reads +12B.
    panel().SetGoldReward(*panel().tuskelInfoArray[0].Get(), 12'345'678'901);
    EXPECT_EQ(panel().tuskelInfoArray[0]->textGoldValue->text, "+12B");
    EXPECT_TRUE(panel().tuskelInfoArray[0]->rewardGold->activeSelf());
}

// Offline (with the online check on): the offline look, no refresh, and a countdown that reaches 0
// stays there without renewing the list.
TEST_F(GroupPvpTest, OfflineCountdownWaitsAtZero) {
    Start();
    game().isCheckOnlinePvp = true;
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    pvp().isUnlock = true;
    pvp().secondsToReset = 2;
    // This is a copy of the list, so a later renewal shows up as a different first opponent.
    const auto list = *pvp().tuskels;
    // Three seconds pass on a countdown of two, so the third tick would go below 0 or renew the
    // list if being offline did not hold it.
    Seconds(3.0f);
    EXPECT_EQ(pvp().secondsToReset, 0);
    EXPECT_EQ((*pvp().tuskels)[0], list[0]) << "not renewed without a network";
    EXPECT_EQ(panel().textTimeReset->text, "<color=#7E7E7EFF>Offline</color>");
    EXPECT_FALSE(panel().buttonRefresh->gameObject().activeSelf());
    EXPECT_EQ(ArenaButtonText(), "OFFLINE");
    EXPECT_EQ(gc().groupInit->buttonPvP->image()->sprite, gc().groupInit->pvpOffline);
    EXPECT_FALSE(gc().groupInit->buttonPvP->image()->raycastTarget) << "offline, the arena button takes no touches";

    // A mobile data connection counts as online too. The screens pick up the change within the
    // next second, with no call from the test.
    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(1.0f);
    EXPECT_TRUE(panel().buttonRefresh->gameObject().activeSelf());
    EXPECT_EQ(ArenaButtonText(), "ARENA");
    EXPECT_EQ(gc().groupInit->buttonPvP->image()->sprite, gc().groupInit->pvpOnline);
    EXPECT_TRUE(gc().groupInit->buttonPvP->image()->raycastTarget);

    // Online, the selection open: the countdown text, and the list renewed at 0.
    panel().ShowPanelSelect();
    // One tick takes 3662 to 3661, which is 3600 + 60 + 1 seconds and so reads 01:01:01.
    pvp().secondsToReset = 3662;
    Seconds(1.0f);
    EXPECT_EQ(panel().textTimeReset->text, "Reset in: <color=#2F86F1>01:01:01</color>");
    // The game record holds the remaining time as a fraction of a day, hence the division by
    // 86400.
    EXPECT_NEAR(game().timeResetPvp, 3661.0 / 86400.0, 1e-12);
    // The tick from 1 to 0 renews the list and restarts the countdown at once, so 0 is not seen
    // here as it was offline.
    pvp().secondsToReset = 1;
    Seconds(1.0f);
    EXPECT_NE((*pvp().tuskels)[0], list[0]);
    EXPECT_EQ(pvp().secondsToReset, PvpData::TIME_RESET);
}

}  // namespace
