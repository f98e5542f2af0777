// Coin effects and the toast on the manual clock: the coin burst and its counter, the rising gold
// number of a unit, the interface coin texts and their pool, and the toast's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/EffectCoinClaim.h"
#include "battle/EffectCoinSprite.h"
#include "battle/EffectCoinUI.h"
#include "battle/EffectController.h"
#include "battle/EffectToast.h"
#include "core/Pool.h"
#include "core/SafeLong.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"
#include "support/FrameTiming.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the coin burst, a unit's gold number, the pooled interface coin texts and the toast frame
// by frame, checking text, place and active state at the frames where they should change. Each
// test builds its objects by hand, starts an effect, then steps the fixture's shared runtime
// through a FrameWatch until a visible condition holds and compares that moment with the expected
// second. For the burst, the balance must be set before the spawn, because the counter starts at
// the balance minus the amount. The two derived fixtures add the unit's number and the controller
// with its text template.
class CoinEffectTest : public SceneFixture {
protected:
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
    // Replaces the balance instead of adding to it, so a test passes the total that already
    // includes the coins about to fly.
    void SetGold(int64_t gold) { Quenzo::Pool::Get<Quenzo::PlayerSecret>()->safeMoney = Quenzo::SafeLong(gold); }

    // A burst with `coins` coin images flying to a counter at (900, 1800).
    EffectCoinClaim* MakeBurst(int coins) {
        GameObject* root = GameObject::Create("EffectCoinClaim");
        auto* burst = root->AddComponent<EffectCoinClaim>();
        GameObject* holder = GameObject::Create("Coins", root);
        burst->EffectCoins = holder;
        for (int i = 0; i < coins; ++i)
            burst->effectCoins.push_back(&engine::RectTransform::Of(*GameObject::Create("Coin", holder)));
        GameObject* counter = GameObject::Create("Counter");
        counter->transform().SetPosition({900, 1800, 0});
        burst->coinDes = counter;
        burst->mainMoney = counter->AddComponent<engine::Text>();
        // The holder starts hidden so a test can see that spawning the burst is what shows it.
        holder->SetActive(false);
        return burst;
    }
    // Reads each coin's own active flag, not whether its holder is visible. A coin is switched off
    // when it lands, so the result drops by one per landing.
    static int CoinsShown(const EffectCoinClaim& burst) {
        int shown = 0;
        for (const auto& coin : burst.effectCoins) shown += coin->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

// ---------------------------------------------------------------------------------------------
// Coin burst

TEST_F(CoinEffectTest, TenCoinsLandOnTimeAndCountTheCounterUpToTheBalance) {
    EffectCoinClaim* burst = MakeBurst(10);
    SetGold(5003);  // the money was added already; 1000 does not split evenly into the balance
    burst->SpawnEffect(1000);
    // The counter first steps back to 5003 - 1000 = 4003, then each of the ten coins adds 100.
    EXPECT_EQ(burst->mainMoney->text, "4003");
    EXPECT_TRUE(burst->EffectCoins->activeSelf());
    EXPECT_EQ(CoinsShown(*burst), 10);

    FrameWatch watch(*runtime);
    std::vector<std::string> counts;
    for (int i = 0; i < 10; ++i) {
        const double landing = EffectCoinClaim::LandingSeconds(burst->allTimeSpawn, 10, i);
        // The wait is for an exact count, so every coin has to land in a frame of its own. Two
        // landings in one frame would skip a value, and the wait for it would not be met on time.
        const double when = watch.Until([&] { return CoinsShown(*burst) == 9 - i; });
        ExpectFirstFrameAtOrAfter(when, landing);
        // The count alone does not tell which coin landed; this ties landing i to image i of the
        // list.
        EXPECT_FALSE(burst->effectCoins[static_cast<std::size_t>(i)]->gameObject().activeSelf());
        counts.push_back(burst->mainMoney->text);
        // The literal seconds here and for the last coin pin the timing formula itself, which the
        // loop otherwise only compares with the burst that follows it.
        if (i == 0) ExpectFirstFrameAtOrAfter(when, 0.3);
        if (i == 9) ExpectFirstFrameAtOrAfter(when, 1.065);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"4103", "4203", "4303", "4403", "4503", "4603", "4703", "4803", "4903",
                                                "5003"}));
    EXPECT_EQ(burst->effectCoins[9]->position(), (Vector3{900, 1800, 0}));
    // The holder is checked one frame after the last landing, when the burst as a whole has
    // completed.
    Frame();
    EXPECT_FALSE(burst->EffectCoins->activeSelf()) << "hidden when the burst completes";
    EXPECT_FALSE(burst->m_Seq.IsActive());
}

TEST_F(CoinEffectTest, SmallAmountFliesOneCoinPerGold) {
    EffectCoinClaim* burst = MakeBurst(10);
    SetGold(53);
    // With ten images but only 3 gold, three coins fly and carry 1 each; the other seven must stay
    // hidden. The counter starts at 53 - 3 = 50.
    burst->SpawnEffect(3);
    EXPECT_EQ(CoinsShown(*burst), 3);
    EXPECT_EQ(burst->mainMoney->text, "50");
    FrameWatch watch(*runtime);
    std::vector<std::string> counts;
    for (int i = 0; i < 3; ++i) {
        const double when = watch.Until([&] { return CoinsShown(*burst) == 2 - i; });
        ExpectFirstFrameAtOrAfter(when, EffectCoinClaim::LandingSeconds(burst->allTimeSpawn, 3, i));
        counts.push_back(burst->mainMoney->text);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"51", "52", "53"}));
}

TEST_F(CoinEffectTest, SecondBurstEndsTheFirstAndCountsFromItsOwnStart) {
    EffectCoinClaim* burst = MakeBurst(10);
    SetGold(1100);
    burst->SpawnEffect(100);
    FrameWatch watch(*runtime);
    // Half a second lies between the first landing at 0.3 s and the last at 1.065 s, so the second
    // burst interrupts coins that are still in flight.
    watch.RunPast(0.5);
    ASSERT_GT(CoinsShown(*burst), 0);
    // The new balance is the old 1100 plus 50. The second burst must therefore start at 1150 - 50
    // = 1100, wherever the first had got to between 1000 and 1100.
    SetGold(1150);
    burst->SpawnEffect(50);
    EXPECT_EQ(burst->mainMoney->text, "1100");
    EXPECT_EQ(CoinsShown(*burst), 10);
    // A fresh watch measures from the second spawn, so its first landing is again due at 0.3 s.
    FrameWatch second(*runtime);
    ExpectFirstFrameAtOrAfter(second.Until([&] { return CoinsShown(*burst) == 9; }), 0.3);
    // Each coin of the second burst is worth 50 / 10 = 5. A surviving coin of the first would have
    // written a count based on 1000 and steps of 10.
    EXPECT_EQ(burst->mainMoney->text, "1105") << "the first burst's coins no longer count";
    second.Until([&] { return !burst->EffectCoins->activeSelf(); });
    EXPECT_EQ(burst->mainMoney->text, "1150");
}

// ---------------------------------------------------------------------------------------------
// The rising gold number of a unit

class CoinSpriteTest : public CoinEffectTest {
protected:
    // The base set-up runs first because the objects below are created in its scene. The number is
    // a child of the unit, so its height is measured locally, and the callback only counts
    // completions.
    void SetUp() override {
        CoinEffectTest::SetUp();
        unit = GameObject::Create("Unit");
        GameObject* object = GameObject::Create("EffectCoinSprite", unit);
        GameObject::Create("Text", object)->AddComponent<engine::Text>();
        coin = object->AddComponent<EffectCoinSprite>();
        coin->onComplete = [this] { ++completes; };
        object->SetActive(false);
    }
    float Y() const { return coin->transform().localPosition().y; }
    GameObject* unit = nullptr;
    EffectCoinSprite* coin = nullptr;
    int completes = 0;
};

TEST_F(CoinSpriteTest, RisesFourUnitsThenHides) {
    coin->ShowEffect(12);
    EXPECT_EQ(coin->text()->text, "12");
    EXPECT_TRUE(coin->gameObject().activeSelf());
    FrameWatch watch(*runtime);
    // Waiting for exactly 4 works because the rise finishes on its end value and then holds there.
    // Hiding comes only after the rise and the hold together.
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return Y() == 4.0f; }), EffectCoinSprite::kRiseSeconds);
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return !coin->gameObject().activeSelf(); }),
                              double(EffectCoinSprite::kRiseSeconds) + double(EffectCoinSprite::kHoldSeconds));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(coin->moveSequence) << "cleared when the rise ends";
}

TEST_F(CoinSpriteTest, ShownAgainMidRiseStartsFromTheOriginNotFromWhereItIs) {
    coin->ShowEffect(5);
    FrameWatch watch(*runtime);
    watch.RunPast(0.15);
    // Makes sure the number has really left the origin; otherwise the return to 0 below would
    // prove nothing.
    ASSERT_GT(Y(), 0.5f);
    coin->ShowEffect(6);
    EXPECT_EQ(Y(), 0.0f);
    watch.RunPast(2.0);
    EXPECT_EQ(completes, 1) << "the first rise was killed";
    // The third showing begins after a finished rise. Had the origin been read again from the
    // height reached, the number would end at 8 instead of 4.
    coin->ShowEffect(7);
    watch.Until([&] { return !coin->gameObject().activeSelf(); });
    EXPECT_EQ(coin->transform().localPosition().y, 4.0f) << "rose from the origin again";
}

TEST_F(CoinSpriteTest, ResetCoinStopsTheRiseWithoutItsCallback) {
    // A starting height of 2 lets the check after the reset tell a return to the starting place
    // from a jump to zero.
    coin->transform().SetLocalPosition({0, 2, 0});
    coin->ShowEffect(5);
    Frame();
    coin->ResetCoin();
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(Y(), 2.0f);
    EXPECT_FALSE(coin->moveSequence);
    FrameWatch(*runtime).RunPast(1.0);
    EXPECT_EQ(completes, 0);
}

TEST_F(CoinSpriteTest, EmptyTextWhileFixedMoneyKillsPayNothing) {
    struct Case {
        int fixedMoneyVer;
        bool fixedMoneyLose;
        const char* text;
    };
    // Of the four combinations only a nonzero version together with the lose flag empties the
    // text; either one alone still shows the amount. The same object is shown again for each case
    // without waiting for its rise to end.
    for (Case c : {Case{0, false, "9"}, Case{0, true, "9"}, Case{1, false, "9"}, Case{1, true, ""}}) {
        game().fixedMoneyVer = c.fixedMoneyVer;
        game().isFixedMoneyLose = c.fixedMoneyLose;
        coin->ShowEffect(9);
        EXPECT_EQ(coin->text()->text, c.text) << c.fixedMoneyVer << c.fixedMoneyLose;
    }
}

TEST_F(CoinSpriteTest, KeepsItsWorldRotationWhileTheUnitTurns) {
    coin->angleOffset = {30, 0, 0};
    coin->ShowEffect(1);
    // The unit turns after the number is shown, so a plain child would turn by 90 degrees with it.
    // The following frame gives the component its chance to restore the world rotation of 30
    // degrees about x.
    unit->transform().SetEulerAngles({0, 90, 0});
    Frame();
    const engine::Quaternion want = engine::Quaternion::Euler({30, 0, 0});
    EXPECT_NEAR(engine::Quaternion::Dot(coin->transform().rotation(), want), 1.0f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Interface coin texts

class CoinTextTest : public CoinEffectTest {
protected:
    // The template is an inactive child of the controller. Copies are made from it, and the
    // template itself is not the text that gets shown.
    void SetUp() override {
        CoinEffectTest::SetUp();
        GameObject* root = GameObject::Create("EffectController");
        controller = root->AddComponent<EffectController>();
        GameObject* templ = GameObject::Create("CoinText", root);
        GameObject::Create("Text", templ)->AddComponent<engine::Text>();
        controller->effectCoinTemplate = templ->AddComponent<EffectCoinUI>();
        templ->SetActive(false);
    }
    EffectController* controller = nullptr;
};

TEST_F(CoinTextTest, PooledTextRisesFromItsPlaceAndGoesBackToThePool) {
    // The pool keeps its free copies per template object, so this pointer is needed to ask for the
    // count later.
    GameObject* templ = &controller->effectCoinTemplate->gameObject();
    controller->StartEffectCoin({10, 20, 0}, 35);
    ASSERT_EQ(controller->effectCoinListActive.size(), 1u);
    EffectCoinUI* text = controller->effectCoinListActive[0].Get();
    EXPECT_NE(text, controller->effectCoinTemplate.Get());
    EXPECT_EQ(text->text()->text, "35");
    // The text starts 100 above the requested place: 20 + 100 = 120.
    EXPECT_EQ(text->transform().position(), (Vector3{10, 120, 0}));
    EXPECT_EQ(text->gameObject().parent(), &controller->gameObject());

    FrameWatch watch(*runtime);
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return controller->effectCoinListActive.empty(); }),
                              EffectCoinUI::kRiseSeconds);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(templ), 1u);

    // An amount of 0 leaves the text empty, yet the text is still taken from the pool and shown.
    controller->StartEffectCoin({300, 0, 0}, 0);
    ASSERT_EQ(controller->effectCoinListActive.size(), 1u);
    EXPECT_EQ(controller->effectCoinListActive[0].Get(), text) << "the pooled text is reused";
    EXPECT_EQ(text->text()->text, "");
    EXPECT_EQ(text->transform().position(), (Vector3{300, 100, 0})) << "from its new place";
    // The watch has been running since the first showing, so the half second is added to its
    // current time. A rise that still used the first place would pull x away from 300 towards 10.
    watch.RunPast(watch.Now() + 0.5);
    EXPECT_NEAR(text->transform().position().x, 300.0f, 1e-3f);
    EXPECT_GT(text->transform().position().y, 100.0f);
}

TEST_F(CoinTextTest, SceneTextIsReusedAsItIs) {
    GameObject* own = GameObject::Create("Ready", &controller->gameObject());
    // A text already in the controller's list is shown without writing the amount, so neither 99
    // nor 98 replaces this string.
    GameObject::Create("Text", own)->AddComponent<engine::Text>()->text = "kept";
    auto* ready = own->AddComponent<EffectCoinUI>();
    int completes = 0;
    ready->onComplete = [&] { ++completes; };
    controller->effectCoinList.push_back(ready);
    controller->StartEffectCoin({0, 0, 0}, 99);
    // Showing the same text while it is active must not enter it in the active list twice, hence
    // the size of 1 below.
    controller->StartEffectCoin({0, 0, 0}, 98);
    EXPECT_EQ(ready->text()->text, "kept");
    EXPECT_EQ(controller->effectCoinList.size(), 1u);
    EXPECT_EQ(controller->effectCoinListActive.size(), 1u);
    FrameWatch(*runtime).RunPast(1.5);
    EXPECT_EQ(completes, 1) << "the second showing restarted the rise";
    EXPECT_FALSE(own->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Toast

TEST_F(CoinEffectTest, ToastOpensStaysAndClosesAndASecondOneRestartsIt) {
    GameObject* object = GameObject::Create("Toast");
    // The x scale of 2 differs from the others to show that opening keeps the object's own width
    // while y and z start from 0.
    object->transform().SetLocalScale({2, 1, 1});
    auto* toast = object->AddComponent<EffectToast>();
    toast->toastText = GameObject::Create("Text", object)->AddComponent<engine::Text>();
    object->SetActive(false);
    auto y = [&] { return object->transform().localScale().y; };

    toast->StartToast("Not Enough Space");
    EXPECT_EQ(toast->toastText->text, "Not Enough Space");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform().localScale(), (Vector3{2, 0, 0}));
    FrameWatch watch(*runtime);
    // Opening takes 0.5 s, the stay 3 s and closing 0.5 s, which gives the marks 0.5, 3.5 and 4.0.
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return y() == 1.0f; }), 0.5);
    watch.RunTo(3.5);
    EXPECT_EQ(y(), 1.0f) << "shown for 3 s";
    // Closing begins at 3.5 s, so the scale is first seen below 1 a frame later.
    watch.RunPast(3.5 + FrameWatch::FrameSeconds());
    EXPECT_LT(y(), 1.0f) << "closing from 3.5 s";
    ExpectFirstFrameAtOrAfter(watch.Until([&] { return y() == 0.0f; }), 4.0);
    EXPECT_TRUE(object->activeSelf()) << "stays active at y scale 0";
    EXPECT_FALSE(toast->m_TweenerToast);

    toast->StartToast("first");
    // Two seconds in, the first toast is fully open and would start closing 1.5 s later. The full
    // 0.5 s and 4.0 s measured from the second call show that this old closing is gone.
    watch.RunPast(watch.Now() + 2.0);
    toast->StartToast("second");
    EXPECT_EQ(toast->toastText->text, "second");
    EXPECT_EQ(y(), 0.0f);
    FrameWatch again(*runtime);
    ExpectFirstFrameAtOrAfter(again.Until([&] { return y() == 1.0f; }), 0.5);
    ExpectFirstFrameAtOrAfter(again.Until([&] { return y() == 0.0f; }), 4.0);
}

}  // namespace
