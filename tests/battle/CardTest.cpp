// Unit cards and card popups: the reveal and its timing, the class faces, the stars and reward
// faces, the three-card reward popup on unscaled time, and the purchase card panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/CardBase.h"
#include "battle/CardDailyGift.h"
#include "battle/CardUnit.h"
#include "battle/DailyGift.h"
#include "battle/GroupOpenCard.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "state/Game.h"
#include "support/FrameTiming.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Exercises unit cards, the reward popup and the purchase panel on bare scene objects, checking
// what is shown and at what time. The fixtures wire up a card's parts, a call opens the card or
// popup, and a FrameWatch then steps the runtime until a condition holds, so the moment can be
// compared with the sum of the animation's durations. StarTest adds reward cards to CardTest,
// DailyGiftTest puts three of those in a popup, and GroupOpenCardTest builds its panel from unit
// cards. Auto play is a flag on the pooled Game object and must be set before opening, because it
// makes reveals complete within the call.
bool Shown(const engine::Handle<GameObject>& g) { return g && g->activeSelf(); }
template <class T>
bool Shown(const engine::Handle<T>& c) {
    // An empty handle counts as hidden, so tests may ask about parts that were not wired up.
    return c && c->gameObject().activeSelf();
}

class CardTest : public SceneFixture {
protected:
    // The cards look up the same pooled object, so a flag set through this reference reaches them.
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }

    // A unit card at `position` with its faces, star, texts and one art object per class.
    CardUnit* MakeCardUnit(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* root = GameObject::Create(name, parent);
        root->transform().SetPosition(position);
        auto* card = root->AddComponent<CardUnit>();
        card->faceDown = GameObject::Create("FaceDown", root);
        card->faceUp = GameObject::Create("FaceUp", root);
        card->star = GameObject::Create("Star", root);
        card->textClassName = GameObject::Create("Name", root)->AddComponent<engine::Text>();
        card->textClassDescription = GameObject::Create("Description", root)->AddComponent<engine::Text>();
        // The position in this list is the numeric value of the class, so the order of creation
        // matters.
        for (int i = 0; i < 9; ++i) card->listUnitCard.push_back(GameObject::Create("Art" + std::to_string(i), root));
        return card;
    }
    // Gives the index of the one active art object, -1 for none and -2 for several, so art left on
    // from an earlier class cannot pass for a right answer.
    static int ShownArt(const std::vector<engine::Handle<GameObject>>& art) {
        int shown = -1;
        for (std::size_t i = 0; i < art.size(); ++i)
            if (art[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

// ---------------------------------------------------------------------------------------------
// The reveal

TEST_F(CardTest, RevealRisesFlipsAndCompletesOnTime) {
    CardUnit* card = MakeCardUnit("Card", {5, 284, 7});
    int faceUps = 0, completes = 0;
    // The card's current position is where it will end up; opening puts it 1000 units below, 284 -
    // 1000 = -716, and it rises from there.
    card->OpenCard([&] { ++completes; });
    card->onFaceUp = [&] { ++faceUps; };  // replaces the star's, read when the card turns
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(card->transform().position().y, 284.0f - 1000.0f);
    EXPECT_TRUE(Shown(card->faceDown));
    EXPECT_FALSE(Shown(card->faceUp));

    FrameWatch watch(*runtime);
    // The reveal is three float steps of 0.3 s: rise, pause, flip.
    const double rise = card->moveDuration1, flipStart = rise + double(card->delayOpenCard);
    // The steps are summed in double to keep float rounding out of the deadlines. With 0.3 s each,
    // the rise ends at 0.3, the flip starts at 0.6, the face turns at 0.75 and the reveal
    // completes at 0.9.
    const double reveal = flipStart + double(card->openCardDuration);
    // The height is compared exactly, so the rise has to finish on the target value itself and not
    // merely close to it.
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return card->transform().position().y == 284.0f; }), rise);
    watch.RunTo(flipStart);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f) << "the pause holds the card";
    // The faces swap halfway through the flip, while the completion waits for its end; the two
    // callbacks are half a flip apart.
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return faceUps == 1; }), flipStart + double(card->openCardDuration / 2));
    EXPECT_TRUE(Shown(card->faceUp));
    EXPECT_FALSE(Shown(card->faceDown));
    EXPECT_EQ(completes, 0);
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return completes == 1; }), reveal);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    EXPECT_EQ(card->transform().position(), (Vector3{5, 284, 7}));
    // Running on well past the end catches a callback that fires twice.
    watch.RunPast(2.0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(faceUps, 1);
}

TEST_F(CardTest, SecondRevealStartsBelowTheFirstPositionAndDropsTheFirstCompletion) {
    CardUnit* card = MakeCardUnit("Card", {0, 100, 0});
    int first = 0, second = 0;
    card->OpenCard([&] { ++first; });
    FrameWatch watch(*runtime);
    watch.RunPast(0.15);  // mid-rise
    ASSERT_GT(card->transform().position().y, 100.0f - 1000.0f);
    // At this moment the card is somewhere between -900 and 100. The second reveal must use the
    // resting height kept from the first one; reading the moving position would leave the card too
    // low for good.
    card->OpenCard([&] { ++second; });
    EXPECT_FLOAT_EQ(card->transform().position().y, 100.0f - 1000.0f);
    watch.RunPast(3.0);
    // The interrupted reveal's callback is dropped, neither called early nor run later beside the
    // second one.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(card->transform().position().y, 100.0f);
}

TEST_F(CardTest, AutoPlayCompletesAtOnceAndShowsNothing) {
    game().isAutoPlay = true;
    CardUnit* card = MakeCardUnit("Card", {0, 0, 0});
    // Hidden beforehand, so that an activation by OpenCard would be noticed.
    card->gameObject().SetActive(false);
    int completes = 0;
    // No frame runs before the checks: in auto play the callback must come from inside this call,
    // and the class's texts are not even filled in.
    card->OpenCard(CharacterClass::Archer, CharacterGroupTier::Tier2, [&] { ++completes; });
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(card->gameObject().activeSelf());
    EXPECT_TRUE(card->textClassName->text.empty());
}

// ---------------------------------------------------------------------------------------------
// Faces

TEST_F(CardTest, ClassFacesShowTheirArtNameAndDescription) {
    struct Case {
        CharacterClass c;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {CharacterClass::PunchMan, "Hooligan", "His fist is his weapon."},
        {CharacterClass::StickMan, "Stick Man", "Stick Man"},
        {CharacterClass::GiantTanker, "Big Brother", "He is big. He smash them all."},
        {CharacterClass::RockThrower, "Chair Thrower", "Don't bring a knife to a chair fight"},
        {CharacterClass::MolotovThrower, "MolotovThrower", "MolotovThrower"},
        {CharacterClass::DoggyRunner, "Doggo", "You can't hide in the backline"},
        {CharacterClass::BatMan, "Bat Man", "He has a bat and he is a man"},
        {CharacterClass::GrenadeThrower, "Bomber Man", "Art is an explosion!"},
        {CharacterClass::Archer, "Archer", "Shoot 'em all"},
    };
    CardUnit* card = MakeCardUnit("Card", {0, 0, 0});
    GameObject* unlockObject = GameObject::Create("Unlock");
    auto* unlock = unlockObject->AddComponent<CardDailyGift>();
    unlock->textClassName = GameObject::Create("Name", unlockObject)->AddComponent<engine::Text>();
    unlock->textClassDescription = GameObject::Create("Description", unlockObject)->AddComponent<engine::Text>();
    for (int i = 0; i < 9; ++i) unlock->listUnitCard.push_back(GameObject::Create("Art", unlockObject));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same card goes through all the rows, so each call must also hide the art of the
        // class before it; two active pieces would read as -2.
        card->SetCharacterClass(c.c, CharacterGroupTier::Tier3);
        EXPECT_EQ(card->textClassName->text, c.name);
        EXPECT_EQ(card->textClassDescription->text, c.description);
        EXPECT_EQ(ShownArt(card->listUnitCard), static_cast<int>(c.c));
        EXPECT_EQ(card->characterClass(), c.c);
        // This card has no star, coin or gem objects, so setting a class must cope with those
        // handles being empty.
        unlock->SetCharacterClass(c.c, 1);
        EXPECT_EQ(unlock->textClassName->text, c.name);
        EXPECT_EQ(unlock->textClassDescription->text, c.description);
        EXPECT_EQ(ShownArt(unlock->listUnitCard), static_cast<int>(c.c));
    }
    // The name table can be read without a card; index 2 holds the name shown for GiantTanker.
    EXPECT_EQ(CardUnlock::unitClassName()[2], "Big Brother");
}

TEST_F(CardTest, ClassOutsideTheTablesShowsEmptyTextsWithAWarning) {
    CardUnit* card = MakeCardUnit("Card", {0, 0, 0});
    // Starts from a valid class, since texts that were empty from the beginning would not prove
    // that they get cleared.
    card->SetCharacterClass(CharacterClass::Archer);
    for (CharacterClass c : {CharacterClass::None, CharacterClass::All, CharacterClass::BossBatMan}) {
        // A fresh capture for each class, so the count is exactly one warning per call even though
        // both the name and the description are missing.
        engine::LogCapture log;
        card->SetCharacterClass(c);
        EXPECT_TRUE(card->textClassName->text.empty());
        EXPECT_TRUE(card->textClassDescription->text.empty());
        EXPECT_EQ(ShownArt(card->listUnitCard), -1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(CardTest, StarAppearsAtTheFlipOnlyForTier2) {
    for (CharacterGroupTier tier : {CharacterGroupTier::Tier1, CharacterGroupTier::Tier2, CharacterGroupTier::Tier3}) {
        SCOPED_TRACE(static_cast<int>(tier));
        CardUnit* card = MakeCardUnit("Card", {0, 0, 0});
        // Switched on in advance to show that opening the card hides the star, whatever state it
        // was left in.
        card->star->SetActive(true);
        bool starAtFaceUp = true;
        card->OpenCard(CharacterClass::BatMan, tier, nullptr);
        EXPECT_FALSE(Shown(card->star)) << "hidden while face down";
        FrameWatch watch(*runtime);
        // The star is read in the very frame in which the front appears, so it must be decided
        // together with the turn and not afterwards.
        watch.Until([&] { return Shown(card->faceUp); });
        starAtFaceUp = Shown(card->star);
        EXPECT_EQ(starAtFaceUp, tier == CharacterGroupTier::Tier2);
        GameObject::Destroy(&card->gameObject());
        Frame();
    }
}

class StarTest : public CardTest {
protected:
    // A reward card whose star group has five slots of three styles each.
    CardDailyGift* MakeGiftCard() {
        GameObject* root = GameObject::Create("Gift");
        auto* card = root->AddComponent<CardDailyGift>();
        GameObject* stars = GameObject::Create("Stars", root);
        for (int i = 0; i < 5; ++i) {
            GameObject* slot = GameObject::Create("Slot", stars);
            // The order of the children carries meaning: a style's index is the digit that Slots
            // prints for it.
            for (int s = 0; s < 3; ++s) GameObject::Create("Style", slot);
        }
        card->star = stars;
        card->coinParent = GameObject::Create("CoinParent", root);
        // Coin and treasure share a parent, so a class or gem face can hide both through it, while
        // their own flags choose between them.
        card->coin = GameObject::Create("Coin", card->coinParent.Get());
        card->treasure = GameObject::Create("Treasure", card->coinParent.Get());
        card->gemParent = GameObject::Create("GemParent", root);
        card->textClassName = GameObject::Create("Name", root)->AddComponent<engine::Text>();
        card->textClassDescription = GameObject::Create("Description", root)->AddComponent<engine::Text>();
        for (int i = 0; i < 9; ++i) card->listUnitCard.push_back(GameObject::Create("Art", root));
        return card;
    }
    // Each slot: '-' hidden, else the digit of its one shown style ('?' for several or none).
    static std::string Slots(const CardDailyGift& card) {
        std::string out;
        for (auto* slot : card.star->transform().children()) {
            if (!slot->gameObject().activeSelf()) {
                out += '-';
                continue;
            }
            char style = '?';
            int shown = 0;
            for (int s = 0; s < slot->childCount(); ++s)
                if (slot->GetChild(s)->gameObject().activeSelf()) {
                    style = static_cast<char>('0' + s);
                    ++shown;
                }
            // A slot with two styles on, or with none, gives '?', which matches no expected
            // string.
            out += shown == 1 ? style : '?';
        }
        return out;
    }
};

TEST_F(StarTest, StarCountsShowFiveSlotsInOneOrTwoColours) {
    struct Case {
        int stars;
        bool groupShown;
        const char* slots;
    };
    // Up to five stars light that many slots in style 0. Above five, all slots are on: the first
    // stars - 5 take style 2 and the others style 1, so 7 gives 2 and 3, "22111". A single star
    // sets its slot but hides the whole group.
    const Case cases[] = {
        {1, false, "0----"}, {2, true, "00---"}, {5, true, "00000"},
        {6, true, "21111"},  {7, true, "22111"}, {10, true, "22222"},
    };
    CardDailyGift* card = MakeGiftCard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // One card is reused, so going from 5 to 6 stars must also switch style 0 off in each
        // slot.
        card->SetCharacterClass(CharacterClass::GiantTanker, c.stars);
        EXPECT_EQ(Shown(card->star), c.groupShown);
        EXPECT_EQ(card->isActiveStar(), c.groupShown);
        EXPECT_EQ(Slots(*card), c.slots);
        EXPECT_FALSE(Shown(card->coinParent));
        EXPECT_FALSE(Shown(card->gemParent));
    }
}

TEST_F(StarTest, MoreThanTenStarsIsAnErrorAndLeavesTheSlots) {
    CardDailyGift* card = MakeGiftCard();
    // Gives the slots a known pattern, so the rejected count of 11 can be seen to change nothing.
    // The class name is still set by that call, as the last check shows.
    card->ActiveStar(true, 7);
    engine::LogCapture log;
    card->SetCharacterClass(CharacterClass::Archer, 11);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "star > 10"));
    EXPECT_EQ(Slots(*card), "22111");
    EXPECT_EQ(card->textClassName->text, "Archer");
}

TEST_F(StarTest, GoldTreasureAndGemFaces) {
    CardDailyGift* card = MakeGiftCard();
    // Begins as a class card with art and stars showing, so that the gold face has something to
    // hide.
    card->SetCharacterClass(CharacterClass::Archer, 3);

    card->SetCoin(true, 1500);
    EXPECT_EQ(card->textClassName->text, "Treasure");
    EXPECT_EQ(card->textClassDescription->text, "Get 1500 gold");
    EXPECT_TRUE(Shown(card->treasure));
    EXPECT_FALSE(Shown(card->coin));
    EXPECT_TRUE(Shown(card->coinParent));
    EXPECT_FALSE(Shown(card->gemParent));
    EXPECT_FALSE(Shown(card->star));
    EXPECT_EQ(ShownArt(card->listUnitCard), -1);

    // Going from treasure to gold on the same card must swap the two objects as well as the texts.
    card->SetCoin(false, 300);
    EXPECT_EQ(card->textClassName->text, "Gold");
    EXPECT_EQ(card->textClassDescription->text, "Get 300 gold");
    EXPECT_TRUE(Shown(card->coin));
    EXPECT_FALSE(Shown(card->treasure));

    card->SetGem(25);
    EXPECT_EQ(card->textClassName->text, "Gem");
    EXPECT_EQ(card->textClassDescription->text, "Get 25 gem");
    EXPECT_FALSE(Shown(card->coinParent));
    EXPECT_TRUE(Shown(card->gemParent));

    // Both following calls would otherwise touch the gem object, one to show it and one to hide
    // it; each has to work without it.
    card->gemParent = nullptr;  // may be absent
    card->SetGem(1);
    card->SetCharacterClass(CharacterClass::PunchMan, 2);
    EXPECT_EQ(card->textClassName->text, "Hooligan");
}

TEST_F(StarTest, TurningFaceDownPutsTheLightOut) {
    CardDailyGift* card = MakeGiftCard();
    card->faceDown = GameObject::Create("Down", &card->gameObject());
    card->faceUp = GameObject::Create("Up", &card->gameObject());
    card->light = GameObject::Create("Light", &card->gameObject());
    card->shadow = GameObject::Create("Shadow", &card->gameObject());
    card->SetFaceUp(true);
    card->PlayEffect(true);
    EXPECT_TRUE(Shown(card->light));
    // Turning up a card that is already up must keep the light; turning it down is what puts the
    // light out.
    card->SetFaceUp(true);
    EXPECT_TRUE(Shown(card->light));
    card->SetFaceUp(false);
    EXPECT_FALSE(Shown(card->light));
    EXPECT_TRUE(Shown(card->faceDown));
    EXPECT_FALSE(Shown(card->faceUp));
    card->SetShadow(false);
    EXPECT_FALSE(Shown(card->shadow));
}

// ---------------------------------------------------------------------------------------------
// The three-card reward popup

class DailyGiftTest : public StarTest {
protected:
    void SetUp() override {
        StarTest::SetUp();
        GameObject* root = GameObject::Create("DailyGift");
        popup = root->AddComponent<DailyGift>();
        auto button = [&](const char* name) { return GameObject::Create(name, root)->AddComponent<engine::Button>(); };
        popup->claimBtn = button("Claim");
        popup->watchVideoBtn = button("Watch");
        popup->claimBtnVip = button("ClaimVip");
        popup->closeBtn = button("Close");
        for (auto* slot : {&popup->normalCard, &popup->bonusCard, &popup->vipCard}) {
            CardDailyGift* card = MakeGiftCard();
            // MakeGiftCard creates the card at the top of the scene, so it is moved under the
            // popup afterwards.
            card->gameObject().transform().SetParent(&root->transform());
            card->faceDown = GameObject::Create("Down", &card->gameObject());
            card->faceUp = GameObject::Create("Up", &card->gameObject());
            card->light = GameObject::Create("Light", &card->gameObject());
            *slot = card;
        }
        popup->m_NormalTitle = GameObject::Create("NormalTitle", root);
        popup->m_VipTitle = GameObject::Create("VipTitle", root);
        popup->m_OrTxt = GameObject::Create("Or", root);
        // Starts hidden, as Show is expected to activate the popup itself.
        root->SetActive(false);
    }
    std::vector<bool> Buttons() const {
        // Comparing the whole list at once also catches a button that should have stayed hidden:
        // {false, false, true, false, false} is the VIP claim alone.
        return {Shown(popup->claimBtn), Shown(popup->watchVideoBtn), Shown(popup->claimBtnVip), Shown(popup->closeBtn),
                Shown(popup->m_OrTxt)};
    }
    DailyGift* popup = nullptr;
};

TEST_F(DailyGiftTest, VipCardFlipsAndItsButtonAppearsOnUnscaledTime) {
    // Scaled time stands still here, so an animation driven by it would never reach the flip.
    engine::Time::SetTimeScale(0.0f);
    // A wrong scale left on the card must be reset to 1 by Show.
    popup->vipCard->transform().SetLocalScale({2, 2, 2});
    popup->Show(true, false);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(Shown(popup->m_VipTitle));
    EXPECT_FALSE(Shown(popup->m_NormalTitle));
    EXPECT_TRUE(Shown(popup->vipCard));
    EXPECT_FALSE(Shown(popup->normalCard));
    EXPECT_FALSE(Shown(popup->bonusCard));
    EXPECT_EQ(popup->vipCard->transform().localScale(), Vector3::One());
    EXPECT_EQ(engine::RectTransform::Of(popup->vipCard->gameObject()).anchoredPosition(), (engine::Vector2{0, 284}));
    EXPECT_TRUE(Shown(popup->vipCard->faceDown));

    FrameWatch watch(*runtime);
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return Shown(popup->vipCard->faceUp); }), 0.75);
    EXPECT_TRUE(Shown(popup->vipCard->light));
    // At the flip, 0.75 s in, no button is up yet; the VIP claim follows at 1.0 s, counted from
    // the same start.
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false, false}));
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return Shown(popup->claimBtnVip); }), 1.0);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_FLOAT_EQ(popup->vipCard->transform().localScale().x, 1.0f);
}

TEST_F(DailyGiftTest, NormalAndBonusCardsWithTheirButtons) {
    struct Case {
        bool receiveBoth;
        std::vector<bool> buttons;  // claim, watch, claim VIP, close, "or"
    };
    // When both rewards are granted there is nothing to choose, so the video button and the "or"
    // text stay hidden and a single claim remains.
    for (const Case& c : {Case{false, {true, true, false, false, true}}, Case{true, {true, false, false, false, false}}}) {
        SCOPED_TRACE(c.receiveBoth);
        // The second round shows the popup again without hiding it, so Show must first hide the
        // buttons of the first round; a claim button still up would end the wait at once.
        popup->Show(false, c.receiveBoth);
        EXPECT_TRUE(Shown(popup->m_NormalTitle));
        EXPECT_FALSE(Shown(popup->vipCard));
        EXPECT_EQ(engine::RectTransform::Of(popup->normalCard->gameObject()).anchoredPosition(), (engine::Vector2{-260, 284}));
        EXPECT_EQ(engine::RectTransform::Of(popup->bonusCard->gameObject()).anchoredPosition(), (engine::Vector2{260, 284}));
        FrameWatch watch(*runtime);
        ExpectFirstFrameAtOrAfter(watch.Until([&] { return Shown(popup->claimBtn); }), 1.0);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_TRUE(Shown(popup->normalCard->faceUp));
        EXPECT_TRUE(Shown(popup->bonusCard->faceUp));
        EXPECT_TRUE(Shown(popup->bonusCard->light));
        EXPECT_FALSE(Shown(popup->normalCard->light));
    }
}

TEST_F(DailyGiftTest, ShowingAgainRestartsTheAnimationAndHidingStopsIt) {
    popup->Show(true, false);
    FrameWatch watch(*runtime);
    // 0.9 s lies after the flip at 0.75 and before the button at 1.0, so the restart has to turn
    // an open card face down again.
    watch.RunPast(0.9);
    popup->Show(true, false);
    EXPECT_FALSE(Shown(popup->vipCard->faceUp));
    // Timed from the second Show. If the first animation were still running, its button would
    // appear after about 0.1 s instead of 1.0.
    FrameWatch again(*runtime);
    ExpectFirstFrameAtOrAfter(again.Until([&] { return Shown(popup->claimBtnVip); }), 1.0);

    popup->Show(true, false);
    popup->Hide();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Far longer than the button needs, so an animation that outlived Hide would be caught.
    again.RunPast(4.0);
    EXPECT_FALSE(Shown(popup->claimBtnVip));
}

// ---------------------------------------------------------------------------------------------
// The purchase card panel

class GroupOpenCardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        runtime->BeginLoad();
        GameObject* root = GameObject::Create("GroupOpenCard");
        panel = root->AddComponent<GroupOpenCard>();
        auto button = [&](const char* name, GameObject* parent) {
            return GameObject::Create(name, parent)->AddComponent<engine::Button>();
        };
        panel->groupOneCard = GameObject::Create("One", root);
        panel->cardUnit = MakeCardUnit("Card", {0, 0, 0}, panel->groupOneCard.Get());
        panel->buttonClaim = button("Claim", panel->groupOneCard.Get());
        panel->buttonReRoll = button("ReRoll", panel->groupOneCard.Get());
        panel->groupChooseOne = GameObject::Create("ChooseOne", root);
        panel->cardUnitClaim = MakeCardUnit("Free", {-200, 0, 0}, panel->groupChooseOne.Get());
        panel->cardUnitAd = MakeCardUnit("Second", {200, 0, 0}, panel->groupChooseOne.Get());
        panel->chooseOneClaim = button("FreeClaim", panel->groupChooseOne.Get());
        panel->chooseOneAd = button("Ad", panel->groupChooseOne.Get());
        panel->chooseOneUseGold = button("Gold", panel->groupChooseOne.Get());
        // The panel's own price field is left unset here, so the price has to land in this text
        // under the gold button.
        goldText = GameObject::Create("Price", &panel->chooseOneUseGold->gameObject())->AddComponent<engine::Text>();
        panel->orObj = GameObject::Create("Or", panel->groupChooseOne.Get());
        root->SetActive(false);
        runtime->EndLoad();
    }
    GroupOpenCard* panel = nullptr;
    engine::Text* goldText = nullptr;
};

TEST_F(GroupOpenCardTest, OneCardClaimAppearsAfterTheRevealAndHidesThePanel) {
    int claimed = 0;
    panel->OpenCard(CharacterClass::DoggyRunner, [&] { ++claimed; });
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(Shown(panel->groupOneCard));
    EXPECT_FALSE(Shown(panel->groupChooseOne));
    EXPECT_FALSE(Shown(panel->buttonClaim));
    EXPECT_EQ(panel->cardUnit->textClassName->text, "Doggo");
    EXPECT_EQ(panel->cardUnit->tier(), CharacterGroupTier::Tier1);
    FrameWatch watch(*runtime);
    // The button is tied to the card's completion, so the card's own duration is the expected
    // time, not a number of the panel's.
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return Shown(panel->buttonClaim); }), panel->cardUnit->RevealSeconds());

    // A reroll must not count as a claim; the claim callback runs for the claim button, which also
    // closes the panel.
    panel->buttonReRoll->Press();
    EXPECT_EQ(claimed, 0);
    panel->buttonClaim->Press();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(GroupOpenCardTest, ChooseOneShowsTheAdOrTheGoldButtonAndStaysOpen) {
    struct Case {
        bool gold;
        std::vector<bool> shown;  // free claim, ad, gold
    };
    for (const Case& c : {Case{false, {true, true, false}}, Case{true, {true, false, true}}}) {
        SCOPED_TRACE(c.gold);
        std::vector<std::string> pressed;
        std::function<void()> gold;
        // Whether this callback is set decides the second button: an empty one offers the ad, a
        // filled one offers gold in its place.
        if (c.gold) gold = [&] { pressed.push_back("gold"); };
        // The tier goes to the second card alone; the free one stays at Tier1. The price text is
        // written in both rounds, even while the gold button is hidden.
        panel->OpenCardChooseOne(
            CharacterClass::PunchMan, CharacterClass::Archer, [&] { pressed.push_back("claim"); },
            [&] { pressed.push_back("ad"); }, gold, CharacterGroupTier::Tier2, 176);
        EXPECT_FALSE(Shown(panel->groupOneCard));
        EXPECT_TRUE(Shown(panel->groupChooseOne));
        EXPECT_FALSE(Shown(panel->orObj));
        EXPECT_EQ(goldText->text, "176 <sprite=\"coin\" index=0>");
        EXPECT_EQ(panel->cardUnitAd->textClassName->text, "Archer");
        EXPECT_EQ(panel->cardUnitAd->tier(), CharacterGroupTier::Tier2);
        EXPECT_EQ(panel->cardUnitClaim->tier(), CharacterGroupTier::Tier1);
        FrameWatch watch(*runtime);
        ExpectFirstFrameAtOrAfter(watch.Until([&] { return Shown(panel->chooseOneClaim); }),
                                  panel->cardUnitClaim->RevealSeconds());
        EXPECT_TRUE(Shown(panel->orObj));
        EXPECT_EQ((std::vector<bool>{Shown(panel->chooseOneClaim), Shown(panel->chooseOneAd), Shown(panel->chooseOneUseGold)}),
                  c.shown);
        // All three are pressed in each round, so the recorded list shows which ones answer and in
        // what order.
        panel->chooseOneClaim->Press();
        panel->chooseOneAd->Press();
        panel->chooseOneUseGold->Press();
        // A hidden button does not answer.
        EXPECT_EQ(pressed, (c.gold ? std::vector<std::string>{"claim", "gold"} : std::vector<std::string>{"claim", "ad"}));
        EXPECT_TRUE(panel->gameObject().activeSelf()) << "the caller hides it";
    }
}

TEST_F(GroupOpenCardTest, ButtonsFollowTheRevealsAtOnceInAutoPlay) {
    game().isAutoPlay = true;
    int claimed = 0;
    panel->OpenCard(CharacterClass::StickMan, [&] { ++claimed; });
    // No frame has run: the card completes inside OpenCard, so the claim button must be up by the
    // time the call returns.
    EXPECT_TRUE(Shown(panel->buttonClaim));
    panel->buttonClaim->Press();
    EXPECT_EQ(claimed, 1);
    panel->priceGoldTxt = GameObject::Create("OwnPrice")->AddComponent<engine::Text>();
    // Empty callbacks are accepted, and the empty gold callback selects the ad button as before.
    panel->OpenCardChooseOne(CharacterClass::StickMan, CharacterClass::BatMan, nullptr, nullptr, nullptr,
                             CharacterGroupTier::Tier1, 0);
    EXPECT_TRUE(Shown(panel->chooseOneClaim));
    EXPECT_TRUE(Shown(panel->chooseOneAd));
    EXPECT_TRUE(Shown(panel->orObj));
    EXPECT_EQ(panel->priceGoldTxt->text, "0 <sprite=\"coin\" index=0>");
    // Once the panel has its own price field, the text under the gold button is left untouched.
    EXPECT_TRUE(goldText->text.empty());
}

}  // namespace
