// The small scene widgets: popup base, pointer-over-UI test, tooltip, confetti, event button.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/CheckClickUI.h"
#include "core/CommonButton.h"
#include "core/Confetti.h"
#include "core/EventController.h"
#include "core/EventInterfaces.h"
#include "core/GroupPopupBase.h"
#include "core/Tooltip.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// A scene with one raycasting canvas and an event system, so that scripted pointer input reaches
// widgets as it does in play. Tween, input and screen state is global, hence the resets on both
// sides of each test.
class WidgetsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Tweens::ResetForTests();
        Input::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        engine::Tweens::ResetForTests();
        SceneFixture::TearDown();
        Input::ResetForTests();
        engine::Screen::ResetForTests();
    }
    // Builds a visible, clickable rectangle around `centre` in screen pixels; without a parent it
    // goes on the canvas. SetPosition places it on the screen, not relative to the parent, so a
    // child takes the same kind of coordinates.
    GameObject* Panel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        auto& r = engine::RectTransform::Of(*g);
        // With both anchors on one point the size delta is the whole size; with spread anchors it
        // would be added to the parent's extent.
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta(size);
        r.SetPosition({centre.x, centre.y, 0});
        // The raycaster finds graphics, so without the Image neither a click nor a pointer test
        // would hit the panel.
        g->AddComponent<engine::Image>();
        return g;
    }
    // Press and release need a frame each: a click comes from a press seen in one frame and a
    // release seen in a later one.
    void Click(Vector2 p) {
        Input::Script().Press(p.x, p.y);
        Frame();
        Input::Script().Release();
        Frame();
    }

    GameObject* canvas = nullptr;
    engine::EventSystem* eventSystem = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Popup base

class CountingPopup : public GroupPopupBase {
public:
    // Counts the call and still hides, so a test can tell both that the override was reached and
    // that the popup closed.
    void Hide() override {
        ++hides;
        GroupPopupBase::Hide();
    }
    int hides = 0;
};

TEST_F(WidgetsTest, PopupCloseButtonCallsTheOverriddenHide) {
    // Objects are wired between BeginLoad and EndLoad, so the popup starts up with buttonClose
    // already set although the field is assigned after AddComponent.
    runtime->BeginLoad();
    GameObject* popupObject = Panel("Popup", nullptr, {540, 960}, {600, 600});
    // Spans 760 to 840 across, inside the popup's 240 to 840, and as a child it lies on top, so it
    // gets the click.
    GameObject* closeObject = Panel("Close", popupObject, {800, 1200}, {80, 80});
    auto* close = closeObject->AddComponent<engine::Button>();
    auto* popup = popupObject->AddComponent<CountingPopup>();
    popup->buttonClose = close;
    runtime->EndLoad();
    Frame();

    Click({800, 1200});
    EXPECT_EQ(popup->hides, 1);
    EXPECT_FALSE(popupObject->activeSelf());
    popup->Show();
    EXPECT_TRUE(popupObject->activeSelf());
}

TEST_F(WidgetsTest, PopupWithoutCloseButtonStillShowsAndHides) {
    GameObject* popupObject = GameObject::Create("Popup", canvas);
    auto* popup = popupObject->AddComponent<GroupPopupBase>();
    popup->Hide();
    EXPECT_FALSE(popupObject->activeSelf());
    popup->Show();
    EXPECT_TRUE(popupObject->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Pointer over the UI

TEST_F(WidgetsTest, PointerOverUiIsTrueOnlyOverAnElementEvenWithTheEventSystemOff) {
    Panel("Panel", nullptr, {300, 300}, {200, 200});
    auto* check = GameObject::Create("Check")->AddComponent<CheckClickUI>();
    check->eventSystem = eventSystem;
    // With it off, the answer cannot come from the event system's own work in the frame.
    eventSystem->SetEnabled(false);
    struct Case {
        Vector2 pointer;
        bool over;
    };
    // The panel covers 200 to 400 on both axes, so 399 is just inside. The miss comes after a hit
    // to show that old results are dropped.
    for (Case c : {Case{{300, 300}, true}, Case{{900, 900}, false}, Case{{399, 399}, true}}) {
        Input::Script().Move(c.pointer.x, c.pointer.y);
        Frame();
        EXPECT_EQ(check->IsPointerOverUIObject(), c.over) << c.pointer.x;
        EXPECT_EQ(check->results().size(), c.over ? 1u : 0u);
    }
}

// ---------------------------------------------------------------------------------------------
// Tooltip

class TooltipTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        runtime->BeginLoad();
        GameObject* root = GameObject::Create("Tooltip", canvas);
        engine::RectTransform::Of(*root).Stretch();
        GameObject* background = GameObject::Create("Background", root);
        engine::RectTransform::Of(*background).Stretch();
        // Fully transparent, yet still a raycast target: it covers the screen to catch taps
        // without being seen.
        background->AddComponent<engine::Image>()->color = engine::Color::Clear();
        auto* backgroundButton = background->AddComponent<engine::Button>();
        panel = Panel("Panel", root, {540, 960}, {400, 200});
        centre = GameObject::Create("Centre", panel);
        left = GameObject::Create("Left", panel);
        right = GameObject::Create("Right", panel);
        auto* title = GameObject::Create("Title", panel)->AddComponent<engine::Text>();
        auto* content = GameObject::Create("Content", panel)->AddComponent<engine::Text>();
        tooltip = root->AddComponent<Tooltip>();
        tooltip->buttonBackgroundClick = backgroundButton;
        tooltip->toolTipObject = panel;
        tooltip->backgroundCenter = centre;
        tooltip->backgroundLeft = left;
        tooltip->backgroundRight = right;
        tooltip->textTitle = title;
        tooltip->textContent = content;
        backgroundImage = background->GetComponent<engine::Image>();
        runtime->EndLoad();
        // Outlasts any tween begun at start-up, so each test begins with a settled tooltip.
        runtime->StepFor(0.3f);
    }
    float Scale() const { return panel->transform().localScale().x; }

    GameObject *panel = nullptr, *centre = nullptr, *left = nullptr, *right = nullptr;
    Tooltip* tooltip = nullptr;
    engine::Image* backgroundImage = nullptr;
};

TEST_F(TooltipTest, StartsHiddenAndShowsOnlyTheBackgroundOfItsType) {
    EXPECT_FLOAT_EQ(Scale(), 0);
    // While hidden, the full-screen background must let taps through.
    EXPECT_FALSE(backgroundImage->raycastTarget);
    struct Case {
        TooltipBackgroundType type;
        bool centre, left, right;
    };
    // Nothing is hidden between the cases, so each call also has to switch off the background left
    // on by the one before.
    for (Case c : {Case{TooltipBackgroundType::Left, false, true, false},
                   Case{TooltipBackgroundType::Right, false, false, true},
                   Case{TooltipBackgroundType::Center, true, false, false}}) {
        tooltip->ShowToolTip({700, 1300, 0}, c.type, "Archer", "Shoots from afar");
        EXPECT_EQ(centre->activeSelf(), c.centre);
        EXPECT_EQ(left->activeSelf(), c.left);
        EXPECT_EQ(right->activeSelf(), c.right);
    }
    EXPECT_EQ(tooltip->textTitle->text, "Archer");
    EXPECT_EQ(tooltip->textContent->text, "Shoots from afar");
    Vector3 p = engine::RectTransform::Of(*panel).position();
    EXPECT_FLOAT_EQ(p.x, 700);
    EXPECT_FLOAT_EQ(p.y, 1300);
    EXPECT_FLOAT_EQ(Scale(), 0);  // grows from nothing
    // At 0.1 s the tween is under way; 0.15 s more makes 0.25 s, by which it has finished.
    runtime->StepFor(0.1f);
    EXPECT_GT(Scale(), 0);
    EXPECT_LT(Scale(), 1);
    runtime->StepFor(0.15f);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(TooltipTest, ATapAnywhereOutsideThePanelHidesIt) {
    tooltip->ShowToolTip({540, 960, 0}, TooltipBackgroundType::Center, "t", "c");
    runtime->StepFor(0.3f);
    EXPECT_TRUE(backgroundImage->raycastTarget);
    // The panel spans 340 to 740 by 860 to 1060, so this point hits only the background.
    Click({100, 100});
    // Taps pass through as soon as hiding begins, before the shrinking is done.
    EXPECT_FALSE(backgroundImage->raycastTarget);
    runtime->StepFor(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 0);
    // Hidden: the background no longer catches taps, so the same tap reaches what lies below.
    int below = 0;
    GameObject* under = Panel("Under", nullptr, {100, 100}, {50, 50});
    under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++below; });
    Click({100, 100});
    EXPECT_EQ(below, 1);
}

TEST_F(TooltipTest, ShowingAgainRestartsTheScaleTween) {
    tooltip->ShowToolTip({540, 960, 0}, TooltipBackgroundType::Center, "t", "c");
    runtime->StepFor(0.1f);
    tooltip->HideToolTip();
    runtime->StepFor(0.05f);
    tooltip->ShowToolTip({540, 960, 0}, TooltipBackgroundType::Center, "t", "c");
    // Starts from zero again, whatever size the cut-off tweens had left.
    EXPECT_FLOAT_EQ(Scale(), 0);
    runtime->StepFor(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1);  // the hide tween did not pull it back
}

// ---------------------------------------------------------------------------------------------
// Confetti

class ConfettiTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        runtime->BeginLoad();
        GameObject* root = GameObject::Create("Confetti");
        for (int i = 0; i < 4; ++i)
            emitters.push_back(GameObject::Create("Emitter" + std::to_string(i), root)->AddComponent<engine::ParticleSystem>());
        // A child without a particle system, which the collecting must pass over.
        GameObject::Create("NotAnEmitter", root);
        confetti = root->AddComponent<Confetti>();
        // Each burst may lie up to this far from the centre on either side: x from -3 to 3, y from
        // -2 to 2.
        confetti->maxPosition = {3, 2};
        confetti->delayEachConfetti = 0.5f;
        runtime->EndLoad();
        Frame();
    }
    int Running() const {
        return static_cast<int>(std::count_if(emitters.begin(), emitters.end(),
                                              [](engine::ParticleSystem* e) { return e->gameObject().activeSelf(); }));
    }
    // Steps `seconds` in 50 ms frames, noting the time of every emitter activation.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest count: 4.2 / 0.05 may come out just under 84, and plain
        // truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
            std::vector<bool> before;
            // A start is a change from inactive to active across one step, so the state before the
            // step is needed.
            for (auto* e : emitters) before.push_back(e->gameObject().activeSelf());
            runtime->Step(0.05f);
            now += 0.05f;
            for (size_t k = 0; k < emitters.size(); ++k)
                if (!before[k] && emitters[k]->gameObject().activeSelf()) starts.push_back(now);
            maxRunning = std::max(maxRunning, Running());
            ExpectPoolSound();
        }
    }
    // The rule for the two lists: an emitter is either free and inactive in confettiList or out in
    // confettiListRunning, never in both, and the two together hold all four.
    void ExpectPoolSound() {
        std::set<engine::ParticleSystem*> pool, running;
        for (auto& h : confetti->confettiList) {
            EXPECT_TRUE(pool.insert(h.Get()).second) << "an emitter sits in the pool twice";
            EXPECT_FALSE(h->gameObject().activeSelf()) << "a pooled emitter plays";
        }
        for (auto& h : confetti->confettiListRunning) running.insert(h.Get());
        for (auto* p : pool) EXPECT_EQ(running.count(p), 0u);
        // Sets drop duplicates and the two are disjoint by now, so a total of 4 means no emitter
        // was lost.
        EXPECT_EQ(pool.size() + running.size(), 4u);
    }

    std::vector<engine::ParticleSystem*> emitters;
    Confetti* confetti = nullptr;
    std::vector<float> starts;
    int maxRunning = 0;
    float now = 0;
};

TEST_F(ConfettiTest, CollectsTheChildEmittersInOrderAndDeactivatesThem) {
    ASSERT_EQ(confetti->confettiList.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(confetti->confettiList[i].Get(), emitters[i]);
    EXPECT_EQ(Running(), 0);
}

TEST_F(ConfettiTest, AtMostFourBurstsRunAndTheFifthWaitsForAReturn) {
    confetti->StartEffect();
    // Counted from the first, starts come at about 0, 0.5, 1.0 and 1.5 s. With a spare emitter the
    // fifth would follow at 2.0 s, but all four are out, so it waits for the first to return.
    Run(4.2f);
    EXPECT_EQ(maxRunning, 4);
    ASSERT_GE(starts.size(), 5u);
    // Starts are seen only at frame ends, so a gap may be off by one 50 ms frame; the last 1 ms
    // covers rounding.
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.5f, 0.051f);
    EXPECT_GE(starts[4], starts[0] + Confetti::kBurstSeconds);
    // Each burst is placed and scaled within its bounds.
    for (auto* e : emitters) {
        Vector3 s = e->transform().localScale();
        Vector3 p = e->transform().localPosition();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.5f);
        EXPECT_LE(std::abs(p.x), 3.0f);
        EXPECT_LE(std::abs(p.y), 2.0f);
        EXPECT_TRUE(e->playCount() >= 1);
    }
}

TEST_F(ConfettiTest, NormalStopLetsRunningBurstsEndAndStartsNoNewOne) {
    confetti->StartEffect();
    Run(1.2f);
    int running = Running();
    EXPECT_GE(running, 2);
    size_t started = starts.size();
    // False asks for the gentle stop: the bursts already out run to their end and return to the
    // pool.
    confetti->StopEffect(false);
    Run(0.1f);
    EXPECT_EQ(Running(), running);
    Run(3.2f);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(starts.size(), started);
    EXPECT_EQ(confetti->confettiList.size(), 4u);
}

TEST_F(ConfettiTest, ImmediateStopEndsEverythingAtOnce) {
    confetti->StartEffect();
    Run(1.2f);
    confetti->StopEffectImmediately();
    EXPECT_EQ(Running(), 0);
    EXPECT_TRUE(confetti->confettiListRunning.empty());
    // Long enough for the returns planned before the stop to come due; they must not put an
    // emitter back a second time.
    Run(4.0f);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(confetti->confettiList.size(), 4u);
}

TEST_F(ConfettiTest, ResetsAndRestartsNeverPutAnEmitterInThePoolTwice) {
    confetti->StartEffect();
    Run(1.2f);
    confetti->ResetAll();  // the pending returns still come due
    Run(0.3f);
    // Old returns are still pending here, so one may come due for an emitter that has been sent
    // out again.
    confetti->StartEffect();
    Run(0.6f);
    confetti->StartEffect();
    Run(6.0f);  // ExpectPoolSound checks every frame
    confetti->StopEffectNormally();
    Run(3.5f);
    EXPECT_EQ(confetti->confettiList.size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// Event button

class EventRecorder : public engine::Component,
                      public Quenzo::IController,
                      public Quenzo::IEventBehaviour,
                      public Quenzo::IEventListener {
public:
    // The recorder does not register itself; it gets events as a child of the controller's object.
    void LocateController() override {}
    bool IsActive() override { return gameObject().activeSelf(); }
    // Stored as a string because the view need not outlive the call.
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam&) override { events.emplace_back(gameEvent); }
    std::vector<std::string> events;
};

TEST_F(WidgetsTest, CommonButtonRaisesItsEventAndOnlyTheLatestOne) {
    runtime->BeginLoad();
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<Quenzo::EventController>();
    auto* recorder = GameObject::Create("Recorder", host)->AddComponent<EventRecorder>();
    runtime->EndLoad();
    GameObject* buttonObject = Panel("Button", nullptr, {300, 300}, {100, 100});
    auto* button = buttonObject->AddComponent<engine::Button>();
    int other = 0;
    // Added before SetEvent, which clears the button's listeners and installs its own.
    button->onClick.AddListener([&] { ++other; });
    auto* common = buttonObject->AddComponent<Quenzo::CommonButton>();
    EXPECT_EQ(common->button(), button);
    Frame();

    common->SetEvent("GamePlay.SHOW_SHOP");
    // Replaces the first name instead of adding to it, so one click raises one event.
    common->SetEvent("GamePlay.SHOW_VENDOR");
    Click({300, 300});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"GamePlay.SHOW_VENDOR"}));
    EXPECT_EQ(other, 0);  // every earlier listener was removed

    // Without a button it keeps the name and does nothing else.
    auto* lone = GameObject::Create("Lone")->AddComponent<Quenzo::CommonButton>();
    lone->SetEvent("X");
    EXPECT_EQ(lone->button(), nullptr);
    EXPECT_EQ(lone->eventName(), "X");
}

}  // namespace
