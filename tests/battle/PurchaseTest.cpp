// The unit purchase on the level flow (fake ads, a data folder of the test's own): the buy button,
// the one card and the choose-one offer with its ad and gold options, the offer's kinds, the resume
// of a purchase after a restart, and where buying does nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "balance/FormulaController.h"
#include "battle/CardUnit.h"
#include "battle/GroupInit.h"
#include "battle/GroupOpenCard.h"
#include "battle/LevelFlowTestSupport.h"
#include "state/ClassTierData.h"
#include "state/SaveClaimData.h"

namespace {

using flow_test::LevelFlowFixture;
using Quenzo::OpenCardType;
using Quenzo::UserClassification;
using Tier = CharacterGroupTier;

// Each test fixes the config first, then builds the flow, then clicks through gc() and presses the
// buttons of panel(). A grant is checked by taking Units() before the step and NewUnits() after
// it. Tests that loop over cases start each one with Restart(), so no balance, counter or open
// card carries over.
class PurchaseTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        config->defaultUnlockGroups = "1,2,3,4,5";  // two empty slots beside the three groups
    }
    // Three melee classes unlocked from the first level: purchases offer the choose-one pair.
    void UseThreeClasses() {
        // The list is emptied first, so the three classes added below are the only ones a purchase
        // can draw from.
        config->classTierData.clear();
        for (CharacterClass c : {CharacterClass::PunchMan, CharacterClass::GiantTanker, CharacterClass::BatMan}) {
            // The new unlock level is written to a copy, so the data that ShippedClass returns
            // keeps its own level for other tests.
            auto data = std::make_shared<Quenzo::ClassTierData>(*ShippedClass(c));
            data->unlockLevel = 0;
            config->classTierData.push_back(data);
        }
    }
    // The gold is set before more runs, so more finds the balance in place and may overwrite it.
    // Both are captured by value, which keeps the callback valid however long BuildFlow holds it.
    void Build(int64_t gold, std::function<void()> more = nullptr) {
        BuildFlow([this, gold, more] {
            player().safeMoney = Quenzo::SafeLong(gold);
            if (more) more();
        });
    }
    // A second start on the same data folder.
    void RestartOnTheSameFolder(std::function<void()> more = nullptr) {
        // Read before TearDown and SetUp, which prepare the config afresh. The size of the class
        // list is the only trace that UseThreeClasses was in force, so it has to be remembered
        // here and applied again before the flow is built.
        const bool three = config->classTierData.size() == 3;
        TearDown();
        SetUp();
        if (three) UseThreeClasses();
        // BuildFlow is called directly, not through Build, because Build would write a new balance
        // over the one loaded from the folder. The resume test compares that loaded balance with
        // the one before the restart.
        BuildFlow(std::move(more));
    }

    // Looked up through gc() on each call, so after a restart it gives the panel of the new flow.
    // A reference kept across a restart would point at the old one.
    GroupOpenCard& panel() { return *gc().groupOpenCard.Get(); }
    // Asks for the price at this moment. A test that wants to know what a click charged must read
    // it before the click, since buying may move it.
    int64_t Price() { return gc().formulaController().CurrentRecruitPriceTalentApply(); }
    // Checks the whole parent chain, so a button that is active itself but sits in a hidden group
    // counts as not shown. An unset handle also counts as not shown.
    bool Shown(const engine::Handle<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    bool PanelOpen() { return panel().gameObject().activeSelf(); }
    // Frames until the button appears, then presses it.
    void Press(const engine::Handle<engine::Button>& b) {
        // ASSERT leaves only this helper when the button does not appear within 2 seconds: the
        // failure is recorded, nothing is pressed, and the calling test carries on. Tests that
        // call b->Press() themselves skip both this wait and the frame below.
        ASSERT_TRUE(RunUntil([&] { return Shown(b); }, 2.0f));
        b->Press();
        Frame();  // ad results arrive on the main-thread queue
    }
    // Both checks are needed: activeSelf of the inner group ignores its parents, so it can be true
    // while the whole panel is closed.
    bool ChooseOneOpen() { return PanelOpen() && panel().groupChooseOne->activeSelf(); }
    // The board's units, as "Class/TierN" in slot order.
    std::vector<std::string> Units() {
        std::vector<std::string> out;
        for (const auto& g : player().groups)
            if (!g->IsEmpty()) out.push_back(CharacterClasses::Name(g->unitClass) + "/" + CharacterGroupTiers::Name(g->unitTier));
        return out;
    }
    // Returns what stands past the old count: with 3 units before and 4 now, the fourth. Only the
    // size of before is used, so this holds while no unit leaves the board and a new one lands
    // behind those already there. If fewer units stand now than in before, the start would lie
    // past the end.
    std::vector<std::string> NewUnits(const std::vector<std::string>& before) {
        std::vector<std::string> now = Units();
        return std::vector<std::string>(now.begin() + static_cast<long>(before.size()), now.end());
    }
    // Uses the same "Class/TierN" form as Units(), so a card on offer can be compared directly
    // with the unit it places.
    std::string Card(const engine::Handle<CardUnit>& card) {
        return CharacterClasses::Name(card->characterClass()) + "/" + CharacterGroupTiers::Name(card->tier());
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, BuyPaysOpensTheCardAndItsClaimPlacesTheUnit) {
    Build(1000);
    const int64_t price = Price();
    ASSERT_GT(price, 0);
    const std::vector<std::string> before = Units();
    // The click pays, counts the card and opens the panel within the call, so the checks below
    // need no frame in between.
    gc().OnClickBuyUnit();
    EXPECT_EQ(gc().Balance(), 1000 - price);
    EXPECT_EQ(state(), State::OpeningCard);
    EXPECT_EQ(player().numberCardBuy, 1);
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::START_BUY_UNIT), 1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(panel().groupOneCard->activeSelf());
    // Saved before the card shows.
    auto stored = StoredPlayerRecord();
    // Each link is checked before the next is followed, and ASSERT ends the test before the line
    // below reads a missing value. This stored entry is what a restart finds when the card was
    // never claimed.
    ASSERT_TRUE(stored && stored->saveClaimData && stored->saveClaimData->purchaseUnit);
    EXPECT_EQ(*stored->saveClaimData->purchaseUnit, (std::vector<Quenzo::ClaimData>{{0, 0, 0.0f}}));
    EXPECT_EQ(Analytics("click_buy_unit"),
              (std::vector<std::string>{"click_buy_unit value=1 unit=0 price=" + std::to_string(price) + " level=1 level_offset=0"}));

    // The claim button is not there at once; Press runs frames until the card's reveal brings it
    // up.
    Press(panel().buttonClaim);
    EXPECT_EQ(state(), State::Init);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::SPAWN_UNITS_BUY), 1);
    EXPECT_EQ(NewUnits(before), (std::vector<std::string>{"PunchMan/Tier1"}));
    // The claim clears the pending entry. Were it kept, the next start would offer the same card
    // again.
    EXPECT_FALSE(player().saveClaimData->purchaseUnit.has_value());
    EXPECT_EQ(Analytics("accept_unit"), (std::vector<std::string>{"accept_unit value=1 unit=0 level=1 level_offset=0"}));
    EXPECT_EQ(gc().Balance(), 1000 - price) << "charged once";

    // Short of the price: nothing happens.
    player().safeMoney = Quenzo::SafeLong(price - 1);
    // The price was read before the first purchase, so this balance is one short if the price has
    // stayed the same and further short if it has risen.
    gc().OnClickBuyUnit();
    EXPECT_EQ(state(), State::Init);
    EXPECT_EQ(player().numberCardBuy, 1);
}

// All three ways out of the pair are taken in one flow, so balance, units and events add up from
// one offer to the next. Each part therefore takes its own baseline before it presses anything.
TEST_F(PurchaseTest, ChooseOneByClaimByWatchedAdAndByGold) {
    UseThreeClasses();
    Build(100000);  // a free user: no gold option until the test says otherwise
    // From here a reward ad stays open until the test calls Answer, which lets a failure and a
    // success be placed exactly.
    heldAds->holdRewards = true;

    // By claim: the free card's class at Tier1.
    std::vector<std::string> before = Units();
    gc().OnClickBuyUnit();
    ASSERT_TRUE(ChooseOneOpen());
    // Noted while the offer is open, because the press below settles it and the next offer brings
    // other cards.
    const std::string free = Card(panel().cardUnitClaim);
    Press(panel().chooseOneClaim);
    EXPECT_EQ(NewUnits(before), (std::vector<std::string>{free}));
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(state(), State::Init);

    // By watched ad, after a failed one (the offer stays open): the second card.
    before = Units();
    // The comma operator runs the click first and reads the balance after it, so the price of the
    // offer is already taken off. The later comparison then shows that the ad option costs nothing
    // on top.
    int64_t balance = (gc().OnClickBuyUnit(), gc().Balance());
    ASSERT_TRUE(ChooseOneOpen());
    const std::string second = Card(panel().cardUnitAd);
    Press(panel().chooseOneAd);
    heldAds->Answer(false);
    Frame(2);
    EXPECT_TRUE(ChooseOneOpen()) << "a failed ad leaves the offer open";
    EXPECT_EQ(Units(), before);
    // Pressed directly, without waiting, since the failed ad left the button on screen.
    panel().chooseOneAd->Press();
    heldAds->Answer(true);
    Frame(2);
    EXPECT_EQ(NewUnits(before), (std::vector<std::string>{second}));
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(gc().Balance(), balance);
    // Two ads were opened but only the watched one is reported. The size is asserted because the
    // next line indexes the first entry.
    ASSERT_EQ(Analytics("show_reward_ads_choose_one").size(), 1u);
    EXPECT_EQ(Analytics("show_reward_ads_choose_one")[0],
              "show_reward_ads_choose_one value=1 pre-unit=" + std::to_string(static_cast<int>(panel().cardUnitClaim->characterClass())) +
                  " unit=" + std::to_string(static_cast<int>(panel().cardUnitAd->characterClass())) + " tier=1");

    // By gold: 80 % of the price, charged once.
    game().userClass = UserClassification::Pay;
    // Each round claims the pair left from the round before and buys again, until a pair with the
    // gold option is open or 20 rounds are used up. The loop must stop with the offer still open,
    // since the presses below act on it.
    for (int i = 0; i < 20 && !(ChooseOneOpen() && panel().onChooseUseGold); ++i) {
        if (ChooseOneOpen()) Press(panel().chooseOneClaim);
        gc().OnClickBuyUnit();
    }
    ASSERT_TRUE(panel().onChooseUseGold) << "a paying user gets the gold option about every second offer";
    for (const auto& g : player().groups) g->unitClass = CharacterClass::None;  // room for the card
    // Worked out while the offer is open, because the gold option is charged on the current price
    // and not on the amount paid to open the offer. The fraction is dropped: a price of 101 gives
    // 80.8, so 80 is charged.
    const int64_t priceGold = FormulaData::TruncateToLong(static_cast<float>(Price()) * 0.8f);
    balance = gc().Balance();
    // Taken after the slots were emptied. With the old units still counted, NewUnits would start
    // beyond the units now on the board.
    before = Units();
    // Gold buys the same second card that the ad would give, so the ad card is the one to expect.
    const std::string goldCard = Card(panel().cardUnitAd);
    Press(panel().chooseOneUseGold);
    panel().chooseOneUseGold->Press();  // a second press finds the offer closed
    EXPECT_EQ(gc().Balance(), balance - priceGold);
    EXPECT_EQ(NewUnits(before), (std::vector<std::string>{goldCard}));
    EXPECT_EQ(Analytics("show_gold_choose_one").size(), 1u);
}

// An offer ends through exactly one of its buttons. A late or repeated answer from another one
// must add no unit, no charge and no event.
TEST_F(PurchaseTest, SkippedAdGrantsNothingAndTheOfferSettlesOnce) {
    UseThreeClasses();
    Build(100000);
    // Skipped: nothing granted, the offer stays.
    ads->rewardResult = Root::AdsEventArgs::DONE_SKIP;
    std::vector<std::string> before = Units();
    gc().OnClickBuyUnit();
    Press(panel().chooseOneAd);
    Frame(2);
    EXPECT_TRUE(ChooseOneOpen());
    EXPECT_EQ(Units(), before);

    // Claim while the ad is open, then the ad comes back watched: one unit.
    heldAds->holdRewards = true;
    panel().chooseOneAd->Press();
    // The claim settles the offer while its ad is still open. The watched result that follows
    // finds nothing to grant, which is why neither a second unit nor the ad event appears.
    panel().chooseOneClaim->Press();
    heldAds->Answer(true);
    Frame(2);
    EXPECT_EQ(NewUnits(before).size(), 1u);
    EXPECT_TRUE(Analytics("show_reward_ads_choose_one").empty());

    // Two presses of the ad button: one ad, one unit.
    before = Units();
    const int cards = player().numberCardBuy;
    gc().OnClickBuyUnit();
    Press(panel().chooseOneAd);
    panel().chooseOneAd->Press();
    // Counts the ads waiting for an answer. The one from the previous part has been answered and
    // is gone, so 1 means that the second press opened no further ad.
    EXPECT_EQ(heldAds->held.size(), 1u);
    heldAds->Answer(true);
    Frame(2);
    EXPECT_EQ(NewUnits(before).size(), 1u);
    // The counter rises once, for the purchase itself; choosing the ad card does not count as
    // another card.
    EXPECT_EQ(player().numberCardBuy, cards + 1);
    EXPECT_EQ(state(), State::Init);
}

// The kind of offer: one card with two classes or fewer unlocked or the one-card type; the pair's
// second card Tier1 of another class (TwoTier1, or by the low-chance draw) or Tier2; the gold
// option for paying users with a Tier2 second card and 80 % of the price left.
TEST_F(PurchaseTest, OfferKindTable) {
    // The offer is partly drawn at random, so a case is judged over many rounds: a kind outside
    // allowed fails it, and so does a kind in required that never turns up.
    struct Case {
        const char* name;
        bool threeClasses;
        OpenCardType type;
        bool lowChance;
        UserClassification user;
        bool goldCovered;  // after paying, the balance covers 80 % of the price
        std::set<std::string> allowed;  // "one", "pair Tier1", "pair Tier2", "+gold"
        std::set<std::string> required;
    };
    const auto Pay = UserClassification::Pay, Free = UserClassification::Free;
    const Case cases[] = {
        {"one class", false, OpenCardType::Tier1AndTier2, false, Pay, true, {"one"}, {"one"}},
        {"one-card type", true, OpenCardType::OneCard, false, Pay, true, {"one"}, {"one"}},
        {"two Tier1", true, OpenCardType::TwoTier1, false, Pay, true, {"pair Tier1"}, {"pair Tier1"}},
        {"Tier2, free user", true, OpenCardType::Tier1AndTier2, false, Free, true, {"pair Tier2"}, {"pair Tier2"}},
        {"Tier2, paying user", true, OpenCardType::Tier1AndTier2, false, Pay, true, {"pair Tier2", "pair Tier2+gold"},
         {"pair Tier2", "pair Tier2+gold"}},
        {"Tier2, balance short", true, OpenCardType::Tier1AndTier2, false, Pay, false, {"pair Tier2"}, {"pair Tier2"}},
        {"low chance of Tier2", true, OpenCardType::Tier1AndTier2, true, Free, true, {"pair Tier1", "pair Tier2"},
         {"pair Tier1", "pair Tier2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        config->defaultUnlockGroups = "1,2,3,4,5";
        if (c.threeClasses) UseThreeClasses();
        // The starting gold of 0 has no effect, since each round sets its own balance. The three
        // game settings are written in the setup callback, so they are in place before the first
        // purchase.
        Build(0, [&] {
            game().openCardType = c.type;
            game().haveLowChanceToBuy2StarUnit = c.lowChance;
            game().userClass = c.user;
        });
        std::set<std::string> seen;
        // Sixteen rounds make a miss unlikely. With two kinds drawn at even odds, one of them
        // would stay away in 2 of 65536 runs, or 1 in 32768. Fewer rounds would make the required
        // check fail by chance more often.
        for (int i = 0; i < 16; ++i) {
            const int64_t price = Price();
            // At a price of 100 the covered balance is 200, which leaves 100 after paying, enough
            // for the 80 of the gold option. The short balance is 100 + 80 - 1 = 179, which leaves
            // 79, just one too few.
            const int64_t gold = c.goldCovered ? price * 2 : price + (price * 8 / 10) - 1;
            player().safeMoney = Quenzo::SafeLong(gold);
            gc().OnClickBuyUnit();
            ASSERT_TRUE(PanelOpen());
            std::string kind;
            if (panel().groupOneCard->activeSelf()) {
                kind = "one";
                Press(panel().buttonClaim);
            } else {
                const Tier second = panel().cardUnitAd->tier();
                kind = std::string("pair ") + (second == Tier::Tier1 ? "Tier1" : "Tier2") + (panel().onChooseUseGold ? "+gold" : "");
                // Only a Tier1 second card has to differ in class. A Tier2 card is already the
                // better one, so it may share the class of the free card.
                if (second == Tier::Tier1)
                    EXPECT_NE(panel().cardUnitAd->characterClass(), panel().cardUnitClaim->characterClass());
                EXPECT_EQ(panel().cardUnitClaim->tier(), Tier::Tier1);
                Press(panel().chooseOneClaim);
            }
            seen.insert(kind);
            // Asserted, so a round that did not settle ends the test here; the next click would
            // otherwise be refused and the following rounds would report misleading kinds.
            ASSERT_EQ(state(), State::Init);
            // Room for the next card.
            for (const auto& g : player().groups) g->unitClass = CharacterClass::None;
        }
        for (const auto& kind : seen) EXPECT_TRUE(c.allowed.count(kind)) << kind;
        for (const auto& kind : c.required) EXPECT_TRUE(seen.count(kind)) << kind;
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, ACardOpenAtQuitIsOfferedAgainAtTheNextStartWithoutASecondPayment) {
    for (bool pair : {false, true}) {
        SCOPED_TRACE(pair ? "pair" : "one card");
        Restart();
        config->defaultUnlockGroups = "1,2,3,4,5";
        if (pair) UseThreeClasses();
        // Three other kinds of pending claim are stored beside the purchase. After the restart
        // they show which ones a resumed card drops and which one it leaves waiting.
        Build(5000, [this] {
            auto& claims = *player().saveClaimData;
            claims.dailyReward = std::vector<Quenzo::ClaimData>{{1, 2, 0.0f}};
            claims.vendorTrade = std::vector<Quenzo::ClaimData>{{3, 4, 0.0f}};
            Quenzo::ClaimRewardData sequence;
            RewardConfigExtend gold;
            gold.count = 1;
            gold.multiply = 1.0f;
            sequence.rewards = {gold};
            claims.claimReward = std::vector<Quenzo::ClaimRewardData>{sequence};
        });
        gc().OnClickBuyUnit();
        ASSERT_EQ(state(), State::OpeningCard);
        // Read after the click, so the price is already paid. An equal balance after the restart
        // means that the resumed card was not charged again.
        const int64_t balance = gc().Balance();
        const int cards = player().numberCardBuy;
        const std::string first = Card(pair ? panel().cardUnitClaim : panel().cardUnit);
        const std::string second = pair ? Card(panel().cardUnitAd) : "";
        Frame(30);  // mid-reveal: the game is closed here

        RestartOnTheSameFolder();
        EXPECT_EQ(state(), State::OpeningCard);
        EXPECT_TRUE(gc().IsCardOpen());
        // The kept claim sequence must wait its turn: while the purchased card is open, the flow
        // does not report itself ready for claims.
        EXPECT_FALSE(gc().IsReadyForClaim());
        EXPECT_EQ(gc().Balance(), balance);
        EXPECT_EQ(player().numberCardBuy, cards) << "the card count is not raised again";
        ASSERT_TRUE(PanelOpen());
        EXPECT_EQ(ChooseOneOpen(), pair);
        EXPECT_EQ(Card(pair ? panel().cardUnitClaim : panel().cardUnit), first);
        // The second card is compared as well, so a restart cannot be used to draw a new pair.
        if (pair) EXPECT_EQ(Card(panel().cardUnitAd), second);
        const auto& claims = *player().saveClaimData;
        EXPECT_FALSE(claims.dailyReward.has_value());
        EXPECT_FALSE(claims.vendorTrade.has_value());
        ASSERT_TRUE(claims.claimReward.has_value()) << "the claim sequence is kept";
        EXPECT_EQ(claims.claimReward->size(), 1u);
        // Fight and buy wait behind the card.
        gc().OnClickFight();
        gc().OnClickBuyUnit();
        EXPECT_EQ(state(), State::OpeningCard);
        EXPECT_EQ(gc().Balance(), balance);
        Press(pair ? panel().chooseOneClaim : panel().buttonClaim);
        EXPECT_EQ(state(), State::Init);
        // Only the class is taken from the card text and Tier1 is put behind it: "PunchMan/Tier1"
        // is cut at the slash to "PunchMan" and becomes "PunchMan/Tier1" again. The granted unit
        // is the last one on the board.
        EXPECT_EQ(Units().back(), first.substr(0, first.find('/')) + "/Tier1");
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(PurchaseTest, OutsideInitOrWithACardOpenNothingIsBought) {
    // The reach function brings a freshly built flow into the state under test. It looks up gc()
    // when it runs, so one table serves every case although each case builds a new flow.
    struct Case {
        const char* name;
        std::function<void()> reach;
        State expected;
    };
    const Case cases[] = {
        {"prepare to fight", [this] { gc().OnClickFight(); }, State::PrepareToFight},
        {"fighting", [this] { PressFightAndHold(); }, State::Fighting},
        {"game over",
         [this] {
             PressFightAndHold();
             gc().GameOver(true);
         },
         State::GameOver},
        {"card open", [this] { gc().OnClickBuyUnit(); }, State::OpeningCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        config->defaultUnlockGroups = "1,2,3,4,5";
        Build(100000);
        c.reach();
        ASSERT_EQ(state(), c.expected);
        // The baselines are taken after reach, because the "card open" case has already paid and
        // counted its own card by then.
        const int64_t balance = gc().Balance();
        const int cards = player().numberCardBuy, adCards = player().numberCardBuyWithAds;
        const std::size_t slots = player().groups.size();
        const int rewards = ads->Count("show REWARD");
        // All three ways to buy are tried in a row. The balance of 100000 is ample, so a refusal
        // comes from the state and not from lack of gold, and the ad button must not even show an
        // ad.
        gc().OnClickBuyUnit();
        gc().OnClickShowAdsBuyUnit();
        gc().OnClickBuyLand();
        Frame(2);
        EXPECT_EQ(state(), c.expected);
        EXPECT_EQ(gc().Balance(), balance);
        EXPECT_EQ(player().numberCardBuy, cards);
        EXPECT_EQ(player().numberCardBuyWithAds, adCards);
        EXPECT_EQ(player().groups.size(), slots);
        EXPECT_EQ(ads->Count("show REWARD"), rewards);
    }
}

// The reward arrives when no card can be opened, so it has to be kept through the fight. Until the
// next level setup, neither the state nor the counters may show it.
TEST_F(PurchaseTest, BuyWithAdWatchedDuringTheFightOpensItsCardAtTheNextInit) {
    Build(0);
    heldAds->holdRewards = true;
    gc().OnClickShowAdsBuyUnit();
    gc().OnClickShowAdsBuyUnit();  // one ad at a time
    ASSERT_EQ(heldAds->held.size(), 1u);
    PressFightAndHold();
    EXPECT_FALSE(gc().groupInit->buttonShowAdsBuyUnit->gameObject().activeSelf()) << "hidden at the fight press";
    heldAds->Answer(true);
    Frame(2);
    EXPECT_EQ(state(), State::Fighting);
    EXPECT_EQ(player().numberCardBuyWithAds, 0);
    // Setting up the level is what turns the kept reward into an open card. Both counters rise
    // only now, because an ad card also counts as a bought card.
    gc().InitLevel(player().level);
    Frame();
    EXPECT_EQ(state(), State::OpeningCard);
    EXPECT_EQ(player().numberCardBuyWithAds, 1);
    EXPECT_EQ(player().numberCardBuy, 1);
    EXPECT_TRUE(game().isBuyUnitAdsInThisFight);
    EXPECT_EQ(gc().Balance(), 0) << "no gold paid";
    EXPECT_EQ(Analytics("show_reward_ads_buy_unit").size(), 1u);
    const std::vector<std::string> before = Units();
    Press(panel().buttonClaim);
    EXPECT_EQ(NewUnits(before).size(), 1u);
}

TEST_F(PurchaseTest, ALevelSetUpWithACardOpenEndsInOpeningCard) {
    Build(1000);
    gc().OnClickBuyUnit();
    const int64_t balance = gc().Balance();
    gc().InitLevel(player().level);
    EXPECT_EQ(state(), State::OpeningCard);
    EXPECT_TRUE(PanelOpen());
    // One event comes from the click and one from the level setup, which announces the open card
    // again.
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::START_BUY_UNIT), 2) << "no dragging behind the card";
    gc().OnClickFight();
    EXPECT_EQ(state(), State::OpeningCard);
    const std::vector<std::string> before = Units();
    Press(panel().buttonClaim);
    EXPECT_EQ(state(), State::Init);
    EXPECT_EQ(NewUnits(before), (std::vector<std::string>{"PunchMan/Tier1"}));
    EXPECT_EQ(gc().Balance(), balance);
}

// The price, the slot count and the purchase counter are read before the click. With no gold left,
// the second click must leave the slots as they are.
TEST_F(PurchaseTest, LandPaysItsPriceAndUnlocksTheNextSlot) {
    Build(100000);
    const int64_t price = gc().CurrentPriceLand();
    const std::size_t slots = player().groups.size();
    const int bought = player().currentPriceUnitCount;
    gc().OnClickBuyLand();
    EXPECT_EQ(gc().Balance(), 100000 - price);
    EXPECT_EQ(player().currentPriceUnitCount, bought + 1);
    EXPECT_EQ(player().groups.size(), slots + 1);
    EXPECT_EQ(bus->Count(Quenzo::GameEvent::UNLOCK_NEW_SLOT), 1);
    player().safeMoney = Quenzo::SafeLong(0);
    gc().OnClickBuyLand();
    EXPECT_EQ(player().groups.size(), slots + 1);
}

}  // namespace
