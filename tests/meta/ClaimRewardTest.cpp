// The claim-reward path over a board and a battle controller of the test's own: the reward table,
// the space check and its answer, sequences that survive a restart, and sequences queued behind
// an open one.
#include "meta/ClaimRewardController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balance/FormulaController.h"
#include "battle/CardDailyGift.h"
#include "battle/DailyGift.h"
#include "battle/EffectToast.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/ClassTierData.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "support/FrameTiming.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using Quenzo::ClaimRewardController;
using Quenzo::Game;
using Quenzo::PlayerSecret;
using Quenzo::ResourceType;

// The recruit price, set by the test.
class PriceSource : public IFormulaSource {
public:
    // Read again at each call of Switches, so a test can change the price in the middle of a
    // sequence.
    int64_t price = 150;
    FormulaPlayerState Player() override { return {}; }
    void SetPlayerLevel(int) override {}
    const FormulaData& Formula() override { return m_Formula; }
    int FirstSlotBuy() override { return 0; }
    const std::vector<int>& SlotPrice() override { return m_Slots; }
    const std::vector<int>& SlotPriceFixedV1() override { return m_Slots; }
    const std::vector<int>& SlotPriceFixedV2() override { return m_Slots; }
    FormulaSwitches Switches() override {
        FormulaSwitches s;
        s.fixedMoneyVer = 1;  // the price is goldPerCard, whatever Game's mode
        // The price is narrowed to int here, so test prices must fit in one.
        s.goldPerCard = static_cast<int>(price);
        return s;
    }

private:
    FormulaData m_Formula;
    std::vector<int> m_Slots;
};

// The board kept in the player record (as the real board does): a slot of class None is empty,
// a locked slot has no record. Units arrive on "GamePlay.SPAWN_UNITS_BUY".
class RecordBoard : public engine::Component,
                    public Quenzo::IController,
                    public Quenzo::IEventListener,
                    public IRewardBoard {
public:
    static constexpr int kSlots = 6;
    void LocateController() override {}
    // Locked slots have no record and so are not counted; only owned slots without a unit are.
    int GetCountEmptySpawnPosition() override {
        int empty = 0;
        for (const auto& g : Record().groups) empty += g->IsEmpty() ? 1 : 0;
        return empty;
    }
    void UnlockNextSlot() override {
        auto& groups = Record().groups;
        // With all six slots owned the call does nothing, and unlocked stays as it was.
        if (static_cast<int>(groups.size()) >= kSlots) return;
        // The new slot's index is the size before the push: with two records, the third gets index
        // 2.
        groups.push_back(std::make_shared<Quenzo::GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1,
                                                             static_cast<int>(groups.size())));
        ++unlocked;
    }
    // The event's parameter is ignored. Class and tier come from Game's nextUnitClass and
    // nextUnitTier, so whoever raises the event must set both first.
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam&) override {
        if (gameEvent != Quenzo::GameEvent::SPAWN_UNITS_BUY) return;
        Game& game = *Quenzo::Pool::Get<Game>();
        if (auto slot = Record().GetSlotNextBuyUnit()) {
            slot->unitClass = game.nextUnitClass;
            slot->unitTier = game.nextUnitTier;
        } else {
            // Counts units that arrived with no slot to take them. The reward table expects 0, so
            // a space check that lets too many cards through shows up here.
            ++placedNowhere;
        }
    }
    static PlayerSecret& Record() { return *Quenzo::Pool::Get<PlayerSecret>(); }
    // The units on the board, as "Class/TierN".
    static std::vector<std::string> Units() {
        // The list follows slot order, so comparisons with it also check where the units landed.
        std::vector<std::string> out;
        for (const auto& g : Record().groups)
            if (!g->IsEmpty())
                out.push_back(CharacterClasses::Name(g->unitClass) + "/" + CharacterGroupTiers::Name(g->unitTier));
        return out;
    }
    int unlocked = 0;
    int placedNowhere = 0;
};

// The battle controller's side: gold into the record, the toast, the readiness for a claim.
class Host : public IRewardHost {
public:
    void AddMoney(int64_t money, std::function<void()> action, float timeDelay) override {
        PlayerSecret& p = RecordBoard::Record();
        // A record without safeMoney counts as 0. The balance lives in the player record and
        // survives a restart, while added belongs to this Host and does not.
        p.safeMoney = Quenzo::SafeLong((p.safeMoney ? p.safeMoney->Value() : 0) + money);
        added.push_back(money);
        // Rewards are expected to be paid at once, with no follow-up action and no delay.
        EXPECT_EQ(action, nullptr);
        EXPECT_EQ(timeDelay, 0.0f);
    }
    void CheckEnableButtonBuy() override { ++refreshes; }
    EffectToast* RewardToast() override { return toast; }
    // Tests turn ready off to hold back a saved sequence.
    bool IsReadyForClaim() override { return ready; }
    std::vector<int64_t> added;
    int refreshes = 0;
    EffectToast* toast = nullptr;
    bool ready = true;
};

// For gold, multiply scales the price and minValue is a lower bound; for a card, multiply is the
// tier, so 3 gives Tier3.
RewardConfigExtend Reward(ResourceType type, int count, float multiply = 1.0f, CharacterClass unit = CharacterClass::PunchMan,
                          int64_t minValue = 0) {
    RewardConfigExtend r;
    r.type = type;
    r.count = count;
    r.multiply = multiply;
    r.unit = unit;
    r.minValue = minValue;
    return r;
}

class ClaimRewardTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
    }
    // The host with the claim controller and the board under it, the popup, the toast and a
    // formula controller for the price. `slots` empty owned slots (for a fresh record).
    void BuildScene() {
        // Objects are created and wired between BeginLoad and EndLoad, so the host, board, popup
        // and save action are all in place before the Frame call at the end. Restart calls this
        // method again, which replaces claim, board and popup; pointers taken from the earlier
        // scene must not be used afterwards.
        runtime->BeginLoad();
        GameObject* hostObject = GameObject::Create("EventController");
        hostObject->AddComponent<Quenzo::EventController>();
        claim = GameObject::Create("ClaimRewardController", hostObject)->AddComponent<ClaimRewardController>();
        board = GameObject::Create("Board", hostObject)->AddComponent<RecordBoard>();
        // The source is the fixture's own shared object, so a price set by a test carries over a
        // restart.
        GameObject::Create("FormulaController")->AddComponent<FormulaController>(price);

        GameObject* popupObject = GameObject::Create("RewardPopup");
        popup = popupObject->AddComponent<DailyGift>();
        popup->claimBtnVip = GameObject::Create("ClaimVip", popupObject)->AddComponent<engine::Button>();
        GameObject* cardObject = GameObject::Create("VipCard", popupObject);
        CardDailyGift* card = cardObject->AddComponent<CardDailyGift>();
        card->textClassName = GameObject::Create("Name", cardObject)->AddComponent<engine::Text>();
        card->textClassDescription = GameObject::Create("Description", cardObject)->AddComponent<engine::Text>();
        GameObject* stars = GameObject::Create("Stars", cardObject);
        for (int i = 0; i < 5; ++i) GameObject::Create("Slot", stars);
        card->star = stars;
        popup->vipCard = card;
        // Starts hidden, so ButtonShown turns true only once something shows the popup.
        popupObject->SetActive(false);
        claim->rewardClaim = popup;

        GameObject* toastObject = GameObject::Create("Toast");
        host.toast = toastObject->AddComponent<EffectToast>();
        host.toast->toastText = toastObject->AddComponent<engine::Text>();
        toastObject->SetActive(false);

        // The controller gets the address of the fixture's host. Restart assigns a new value to
        // that same object, so the address stays the same.
        claim->SetHost(&host, board);
        // Each save writes the whole player record to disk, the text that Restart reads back.
        // Changes made after the last save are lost in a restart, as they would be in a real one.
        claim->SetSaveAction([this] {
            ++saves;
            disk = RecordBoard::Record().ToJsonText();
        });
        runtime->EndLoad();
        Frame();
    }
    void GiveSlots(int empty) {
        for (int i = 0; i < empty; ++i) board->UnlockNextSlot();
        // The slots are made through the same call a land reward uses, so the counter is cleared
        // to leave only those unlocked by rewards. Asking for more than six in total adds nothing
        // further.
        board->unlocked = 0;
    }
    // Gives Game five classes of equal weight for drawing cards of class All. Restart resets the
    // process state, so tests that draw afterwards call this again.
    void InstallClasses() {
        std::vector<std::shared_ptr<Quenzo::ClassTierData>> classes;
        for (CharacterClass c : {CharacterClass::PunchMan, CharacterClass::StickMan, CharacterClass::RockThrower,
                                 CharacterClass::BatMan, CharacterClass::Archer}) {
            auto d = std::make_shared<Quenzo::ClassTierData>();
            d->unitClass = c;
            d->weight = 10;
            classes.push_back(d);
        }
        game().SetClassData(classes);
    }
    // A process restart on the saved text: a new runtime, fresh registries, the record read back.
    void Restart(bool ready = true) {
        // Copied first because the scene built below installs a save action that can overwrite
        // disk.
        const std::string saved = disk;
        ASSERT_FALSE(saved.empty());
        // The old runtime goes before the process state is reset, so its objects are destroyed
        // while the registries still exist.
        runtime.reset();
        Quenzo::ResetProcessStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
        // The record has to be in the pool before BuildScene, which already runs a frame with the
        // claim controller in it.
        Quenzo::Pool::Set<PlayerSecret>(PlayerSecret::FromJsonText(saved));
        // A new Host drops the gold list, the refresh count and the old toast pointer; BuildScene
        // sets the toast again. The ready flag is set before the scene's first frame so that a
        // sequence meant to wait cannot start in it. The saves count and the price are left alone.
        host = Host{};
        host.ready = ready;
        BuildScene();
    }

    bool ButtonShown() const { return popup->claimBtnVip->gameObject().activeInHierarchy(); }
    // The card on screen ("Name: Description") once its claim button shows; empty when none shows.
    std::string Card() {
        // Runs frames until the button shows, up to a limit of 3.0. An empty result therefore
        // means that no card came in that time, not just that none was up at the moment of the
        // call.
        FrameWatch watch(*runtime);
        if (watch.Until([&] { return ButtonShown(); }, 3.0) < 0) return "";
        return popup->vipCard->textClassName->text + ": " + popup->vipCard->textClassDescription->text;
    }
    // Presses every card of the sequence; the cards in order.
    std::vector<std::string> ClaimAll() {
        std::vector<std::string> cards;
        // The loop normally ends at the first empty Card(). The bound of 20 keeps a sequence that
        // never finishes from hanging the test.
        for (int guard = 0; guard < 20; ++guard) {
            std::string shown = Card();
            if (shown.empty()) break;
            cards.push_back(shown);
            popup->claimBtnVip->Press();
        }
        return cards;
    }
    // Raises the event with an answer callback; the answer.
    bool Raise(std::vector<RewardConfigExtend> rewards, bool flag) {
        // The callback refers to these locals, so it has to run before this method returns.
        // Expecting exactly one answer catches both a missing and a repeated one.
        int answers = 0;
        bool taken = false;
        Quenzo::Events::RaiseShowClaimReward(this, std::move(rewards), flag, [&](bool t) {
            ++answers;
            taken = t;
        });
        EXPECT_EQ(answers, 1);
        return taken;
    }
    Game& game() { return *Quenzo::Pool::Get<Game>(); }
    bool PopupShown() const { return popup->gameObject().activeSelf(); }
    bool ToastShown() const { return host.toast->gameObject().activeSelf(); }

    std::shared_ptr<PriceSource> price = std::make_shared<PriceSource>();
    ClaimRewardController* claim = nullptr;
    RecordBoard* board = nullptr;
    DailyGift* popup = nullptr;
    Host host;
    std::string disk;
    int saves = 0;
};

// ---------------------------------------------------------------------------------------------

TEST_F(ClaimRewardTest, RewardTable) {
    // Fields left out of a row keep their defaults: a raise that is taken, with no cards, units or
    // gold, nothing unlocked and no toast.
    struct Case {
        const char* name;
        std::vector<RewardConfigExtend> rewards;
        bool flag = false;
        int emptySlots = 0;
        int fixedMoneyVer = 0;
        bool taken = true;
        std::vector<std::string> cards;
        std::vector<std::string> units;
        std::vector<int64_t> gold;
        int unlocked = 0;
        bool toast = false;
    };
    // Gold at price 150 with multiply 2 is 300, which the minimum of 500 raises to 500; in
    // fixed-money mode the minimum does not apply and 300 is paid. Three cards with two slots are
    // refused whole, or with the flag set unlock the one slot lacking. In the gem row the second
    // gold, which would be 450, is never shown or paid. A count of 0 acts as 1 for land, gold and
    // cards.
    const Case cases[] = {
        {"land twice", {Reward(ResourceType::Land, 2)}, false, 0, 0, true, {}, {}, {}, 2},
        {"three cards, two slots", {Reward(ResourceType::Card, 3, 1, CharacterClass::BatMan)}, false, 2, 0, false, {}, {},
         {}, 0, true},
        {"three cards, three slots",
         {Reward(ResourceType::Card, 3, 1, CharacterClass::BatMan)},
         false,
         3,
         0,
         true,
         {"Bat Man: He has a bat and he is a man", "Bat Man: He has a bat and he is a man",
          "Bat Man: He has a bat and he is a man"},
         {"BatMan/Tier1", "BatMan/Tier1", "BatMan/Tier1"}},
        {"three cards, two slots, unlocking",
         {Reward(ResourceType::Card, 3, 2, CharacterClass::Archer)},
         true,
         2,
         0,
         true,
         {"Archer: Shoot 'em all", "Archer: Shoot 'em all", "Archer: Shoot 'em all"},
         {"Archer/Tier2", "Archer/Tier2", "Archer/Tier2"},
         {},
         1},
        {"gold with its minimum", {Reward(ResourceType::Gold, 1, 2, CharacterClass::None, 500)}, false, 0, 0, true,
         {"Gold: Get 500 gold"}, {}, {500}},
        {"gold in fixed-money mode", {Reward(ResourceType::Gold, 1, 2, CharacterClass::None, 500)}, false, 0, 1, true,
         {"Gold: Get 300 gold"}, {}, {300}},
        {"gold, gem, gold",
         {Reward(ResourceType::Gold, 1, 1), Reward(ResourceType::Gem, 1, 5), Reward(ResourceType::Gold, 1, 3)},
         false,
         0,
         0,
         true,
         {"Gold: Get 150 gold"},
         {},
         {150}},
        {"counts of 0",
         {Reward(ResourceType::Land, 0), Reward(ResourceType::Gold, 0, 1), Reward(ResourceType::Card, 0, 1)},
         false,
         1,
         0,
         true,
         {"Gold: Get 150 gold", "Hooligan: His fist is his weapon."},
         {"PunchMan/Tier1"},
         {150},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart reads from disk, so writing an empty record there gives each row a fresh player,
        // host and board.
        disk = PlayerSecret().ToJsonText();
        Restart();  // each case from a new player's record
        // Taken after Restart, because that puts a new record into the pool.
        PlayerSecret& record = RecordBoard::Record();
        GiveSlots(c.emptySlots);
        game().fixedMoneyVer = c.fixedMoneyVer;
        // Starts after the restart and setup, so only warnings from the raise and the claims are
        // counted.
        engine::LogCapture log;

        EXPECT_EQ(Raise(c.rewards, c.flag), c.taken);
        // For a refused raise, or one with land only, this waits the full time to show that no
        // card appears.
        EXPECT_EQ(ClaimAll(), c.cards);
        EXPECT_EQ(RecordBoard::Units(), c.units);
        EXPECT_EQ(host.added, c.gold);
        EXPECT_EQ(board->unlocked, c.unlocked);
        EXPECT_EQ(ToastShown(), c.toast);
        if (c.toast) EXPECT_EQ(host.toast->toastText->text, "Not Enough Space");
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(claim->HasPending());
        // Each claimed card counts as one card bought; gold and land leave the number alone.
        EXPECT_EQ(record.numberCardBuy, static_cast<int>(c.units.size()));
        EXPECT_EQ(board->placedNowhere, 0);
        // Applies only to the row with land alone: two slots are unlocked, but the buy button is
        // refreshed once.
        if (c.unlocked > 0 && c.cards.empty()) EXPECT_EQ(host.refreshes, 1);
        const bool warned = log.Count(engine::LogLevel::Warning) > 0;
        // Just two rows are expected to warn: the one with a gem reward and the one with counts of
        // 0.
        EXPECT_EQ(warned, std::string(c.name) == "gold, gem, gold" || std::string(c.name) == "counts of 0");
    }
}

TEST_F(ClaimRewardTest, EmptyRewardsOnlyHideThePopup) {
    // The popup is opened first so that the hiding can be seen. An empty list is still answered
    // with true, and nothing is saved.
    popup->Show(true, false);
    EXPECT_TRUE(Raise({}, false));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(saves, 0);
}

TEST_F(ClaimRewardTest, CardForTheNextDrawShowsAndPlacesItsStarsAsTier) {
    InstallClasses();
    RecordBoard::Record().level = 3;
    RecordBoard::Record().numberCardBuy = 4;
    GiveSlots(1);
    game().randomUnitSeed = 17;
    // Works out the expected class beforehand from the same seed, level and number of cards bought
    // that the controller will draw with. Changing any of them between here and the raise would
    // make the comparison meaningless.
    const CharacterClass expected = game().GetNextUnitClass(3, 4);
    Raise({Reward(ResourceType::Card, 1, 3, CharacterClass::All)}, false);
    const std::string shown = Card();
    // Card() returns "Name: Description", so the part before the colon is the class name.
    EXPECT_EQ(shown.substr(0, shown.find(':')), CardUnit::unitClassName[static_cast<std::size_t>(expected)]);
    EXPECT_TRUE(popup->vipCard->star->activeSelf()) << "three stars";
    popup->claimBtnVip->Press();
    EXPECT_EQ(RecordBoard::Units(), (std::vector<std::string>{CharacterClasses::Name(expected) + "/Tier3"}));
    // The draw was made with 4 cards bought, and the press adds the one granted.
    EXPECT_EQ(RecordBoard::Record().numberCardBuy, 5);
}

TEST_F(ClaimRewardTest, WithoutAnAnswerCallbackTheEventStillWorks) {
    // Raised directly, since the Raise helper passes a callback every time.
    Quenzo::Events::RaiseShowClaimReward(this, std::vector<RewardConfigExtend>{Reward(ResourceType::Gold, 1, 1)}, false);
    EXPECT_EQ(ClaimAll(), (std::vector<std::string>{"Gold: Get 150 gold"}));
}

// A restart after each press: the card on screen comes back with the same amount or class, and
// every reward is granted once.
TEST_F(ClaimRewardTest, SequenceSurvivesARestartAfterEachPress) {
    InstallClasses();
    // One slot for each of the two cards; the gold needs none.
    GiveSlots(2);
    game().randomUnitSeed = 3;
    ASSERT_TRUE(Raise({Reward(ResourceType::Gold, 1, 1), Reward(ResourceType::Card, 2, 1, CharacterClass::All)}, false));
    EXPECT_EQ(Card(), "Gold: Get 150 gold");

    // Each restart gets another seed and a price of 999, so a card worked out again instead of
    // read from the record would show different values.
    auto restartAndShow = [&](int seed) {
        Restart();
        InstallClasses();
        game().randomUnitSeed = seed;  // a draw made again would differ
        price->price = 999;            // so would a gold amount worked out again
        return Card();
    };
    EXPECT_EQ(restartAndShow(40), "Gold: Get 150 gold");
    popup->claimBtnVip->Press();
    EXPECT_EQ(RecordBoard::Record().safeMoney->Value(), 150);
    // The press moves the sequence on to the first drawn card, whose class must now survive the
    // next restart.
    const std::string first = Card();
    ASSERT_FALSE(first.empty());

    // The class a draw would give now (level and cards bought as when the card was shown).
    auto drawnNow = [&] {
        const CharacterClass c = game().GetNextUnitClass(0, RecordBoard::Record().numberCardBuy);
        return std::string(CardUnit::unitClassName[static_cast<std::size_t>(c)]);
    };
    EXPECT_EQ(restartAndShow(11), first);
    // Guards the check above: if the new seed happened to draw the same class, a matching card
    // would not prove that the class was saved.
    ASSERT_NE(first.substr(0, first.find(':')), drawnNow()) << "pick seeds whose draws differ";
    EXPECT_EQ(RecordBoard::Record().safeMoney->Value(), 150) << "the gold is not paid again";
    popup->claimBtnVip->Press();
    ASSERT_EQ(RecordBoard::Units().size(), 1u);
    const std::string second = Card();
    ASSERT_FALSE(second.empty());

    EXPECT_EQ(restartAndShow(5), second);
    ASSERT_NE(second.substr(0, second.find(':')), drawnNow()) << "pick seeds whose draws differ";
    popup->claimBtnVip->Press();
    // The gold and both cards are claimed, so no further card may appear.
    EXPECT_EQ(Card(), "");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(RecordBoard::Units().size(), 2u);
    EXPECT_EQ(RecordBoard::Record().numberCardBuy, 2);
    // The host was replaced at the last restart and lists only payments made since. The 150 in the
    // record comes from the saved text.
    EXPECT_EQ(host.added, (std::vector<int64_t>{}));  // this run granted no gold
    EXPECT_EQ(RecordBoard::Record().safeMoney->Value(), 150);
    EXPECT_FALSE(claim->HasPending());
    EXPECT_EQ(disk.find("claimReward"), std::string::npos) << "cleared when the sequence ends";
}

TEST_F(ClaimRewardTest, SavedSequenceWaitsUntilTheControllerIsReady) {
    Raise({Reward(ResourceType::Gold, 2, 1)}, false);
    ASSERT_FALSE(Card().empty());
    // Pays the first of two golds, so the saved record holds a balance of 150 and one gold still
    // to come.
    popup->claimBtnVip->Press();
    Restart(false);
    // While the host is not ready the sequence must neither show nor be dropped, which the pending
    // check below confirms.
    EXPECT_EQ(Card(), "");
    EXPECT_TRUE(claim->HasPending());
    // Changing the flag is enough: no event is raised, and the controller picks the sequence up in
    // the frames that follow.
    host.ready = true;
    EXPECT_EQ(ClaimAll(), (std::vector<std::string>{"Gold: Get 150 gold"}));
    EXPECT_EQ(host.added, (std::vector<int64_t>{150}));
    // 150 from before the restart plus 150 from after it; the list of payments above holds only
    // the second.
    EXPECT_EQ(RecordBoard::Record().safeMoney->Value(), 300);
}

TEST_F(ClaimRewardTest, SecondRaiseIsGrantedAfterTheFirst) {
    // The first sequence will need two of these three slots, and neither is filled yet when the
    // next raises are checked.
    GiveSlots(3);
    ASSERT_TRUE(Raise({Reward(ResourceType::Card, 2, 1, CharacterClass::StickMan)}, false));
    EXPECT_EQ(Card(), "Stick Man: Stick Man");
    // Three slots, two taken by the cards still to come ahead: one card fits, two do not.
    EXPECT_FALSE(Raise({Reward(ResourceType::Card, 2, 1, CharacterClass::BatMan)}, false));
    EXPECT_TRUE(ToastShown());
    // One card fits in the slot left over, and gold takes no space, so this raise is accepted and
    // queued.
    EXPECT_TRUE(Raise({Reward(ResourceType::Gold, 1, 1), Reward(ResourceType::Card, 1, 1, CharacterClass::Archer)}, false));
    EXPECT_EQ(Card(), "Stick Man: Stick Man") << "the open sequence keeps its card";
    // Claims one of the two Stick Man cards, so the restart happens with the first sequence half
    // done and the second not begun.
    popup->claimBtnVip->Press();

    // A restart while the second waits behind the first keeps both, in order.
    Restart();
    EXPECT_EQ(ClaimAll(), (std::vector<std::string>{"Stick Man: Stick Man", "Gold: Get 150 gold", "Archer: Shoot 'em all"}));
    // All three slots are filled, in the order the sequences were raised, and the refused Bat Man
    // cards left nothing behind.
    EXPECT_EQ(RecordBoard::Units(), (std::vector<std::string>{"StickMan/Tier1", "StickMan/Tier1", "Archer/Tier1"}));
    EXPECT_EQ(host.added, (std::vector<int64_t>{150}));
    EXPECT_FALSE(PopupShown());
}

}  // namespace
