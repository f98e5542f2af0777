// UI widgets, layout and the event system, driven through scripted pointer input.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Runs buttons, layout groups and other widgets inside a real Runtime and checks what they report
// or where their rectangles land. The fixture builds one canvas and one event system on a
// 1080x1920 screen. Pointer, touch and key input is queued through Input::Script() and takes
// effect when Step() runs a frame, so a test must step before it looks at the result. Most layout
// tests skip the frame, force a rebuild and compare world rectangles. Input and Screen hold static
// state, which is reset around every test.
constexpr float kFrame = 1.0f / 60.0f;

// Tests reach the scene through raw pointers that are valid while `rt` lives. The canvas made here
// is the parent for whatever a test creates without naming one.
class UiTest : public ::testing::Test {
protected:
    // Input is cleared before the runtime exists and attached once it does. GameObject::Create is
    // handed no runtime, so the runtime has to be in place before the first object is made.
    void SetUp() override {
        Input::ResetForTests();
        // This size puts the screen centre at (540, 960), which many tests use as a panel centre
        // and build their expected edges from.
        Screen::SetResolution(1080, 1920);
        rt = std::make_unique<Runtime>();
        Input::Attach(*rt);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The runtime goes first, while the input and screen state it works with is still in place.
    // Resetting both afterwards keeps a changed resolution or a held pointer from leaking into the
    // next test.
    void TearDown() override {
        rt.reset();
        Input::ResetForTests();
        Screen::ResetForTests();
    }

    // A rectangle with an image, centred at `centre` (screen pixels, canvas scale 1).
    GameObject* Panel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        // A null parent means the fixture's canvas.
        GameObject* g = GameObject::Create(name, parent ? parent : canvasObject);
        RectTransform& r = RectTransform::Of(*g);
        // With both anchors on one point the rectangle does not stretch with its parent, so the
        // size delta is its actual size.
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta(size);
        // This sets the world position, so `centre` stays in screen pixels even when the parent
        // sits somewhere else.
        r.SetPosition({centre.x, centre.y, 0});
        // The image is what a raycast hits; its raycastTarget flag decides whether the panel can
        // catch a press.
        g->AddComponent<Image>();
        return g;
    }
    // The listener keeps the `clicks` pointer itself, so the counter must outlive every click the
    // button can still receive.
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size, int* clicks,
                       GameObject* parent = nullptr) {
        GameObject* g = Panel(name, parent, centre, size);
        auto* b = g->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Step() { rt->Step(kFrame); }
    // Press and release go into separate frames, so widgets see a held pointer in between. Every
    // call therefore advances the runtime by two frames, including any layout done in them.
    void Click(float x, float y) {
        Input::Script().Press(x, y);
        Step();
        Input::Script().Release();
        Step();
    }

    std::unique_ptr<Runtime> rt;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Routing a press to the top-most target

TEST_F(UiTest, PressOnOverlappingButtonsReachesOnlyTheTopOne) {
    int below = 0, above = 0;
    // Below covers 400..600 and Above 450..650 on both axes, so 560 lies in both squares and 420
    // in Below alone.
    MakeButton("Below", {500, 500}, {200, 200}, &below);
    MakeButton("Above", {550, 550}, {200, 200}, &above);  // later sibling: drawn on top

    Click(560, 560);  // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    Click(420, 420);  // only inside the lower one
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    Click(900, 900);  // outside both
    // The sum is still 2 from the earlier clicks, so the press on empty space added nothing.
    EXPECT_EQ(above + below, 2);
}

TEST_F(UiTest, WhatCoversAButtonDecidesWhetherThePressReachesIt) {
    struct Case {
        const char* name;
        bool coverRaycastTarget;
        bool coverBlocksByGroup;  // a CanvasGroup on the cover blocks raycasts
        bool coverActive;
        int expectedClicks;
    };
    // The first row has every flag set and blocks the press. Each later row clears one flag, which
    // shows that any one of them is enough to let the press through.
    const Case cases[] = {
        {"opaque cover swallows the press", true, true, true, 0},
        {"cover without raycast target lets it through", false, true, true, 1},
        {"cover in a group that does not block lets it through", true, false, true, 1},
        {"inactive cover lets it through", true, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* b = MakeButton("Button", {300, 300}, {200, 100}, &clicks);
        // The cover is created after the button, so it lies on top, and at 400x400 it hides the
        // 200x100 button completely.
        GameObject* cover = Panel("Cover", nullptr, {300, 300}, {400, 400});
        cover->GetComponent<Image>()->raycastTarget = c.coverRaycastTarget;
        cover->AddComponent<CanvasGroup>()->blocksRaycasts = c.coverBlocksByGroup;
        cover->SetActive(c.coverActive);
        Click(300, 300);
        EXPECT_EQ(clicks, c.expectedClicks);
        // The next case puts its own pair at the same spot. A cover left over from this one could
        // swallow that press and spoil the count.
        GameObject::Destroy(&b->gameObject());
        GameObject::Destroy(cover);
        Step();
    }
}

TEST_F(UiTest, HigherCanvasSortingOrderWinsOverSiblingOrder) {
    int low = 0, high = 0;
    GameObject* top = GameObject::Create("TopCanvas");
    // The two buttons have the same rectangle, so position cannot decide between them; the sorting
    // order of their canvases does.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    top->AddComponent<GraphicRaycaster>();
    MakeButton("High", {300, 300}, {200, 200}, &high, top);
    // Created later, but on a canvas with the lower order.
    GameObject* later = GameObject::Create("LaterCanvas");
    later->AddComponent<Canvas>();
    later->AddComponent<GraphicRaycaster>();
    MakeButton("Low", {300, 300}, {200, 200}, &low, later);

    Click(300, 300);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    top->GetComponent<Canvas>()->SetEnabled(false);  // a disabled canvas receives nothing
    // With the higher canvas out of the way, the same press now lands on Low.
    Click(300, 300);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {200, 200}, {100, 100}, &a);
    MakeButton("B", {600, 200}, {100, 100}, &b);
    Input::Script().Press(200, 200);
    Step();
    // The release carries its own position, so the pointer jumps from A to B and lets go in one
    // frame. A had the press and B the release, and neither counts as clicked.
    Input::Script().Release(600, 200);
    Step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Press and release queued for the same frame still make a click.
    Input::Script().Press(600, 200).Release();
    Step();
    EXPECT_EQ(b, 1);
}

TEST_F(UiTest, NonInteractableButtonTakesThePressButDoesNotClick) {
    int below = 0, above = 0;
    MakeButton("Below", {300, 300}, {200, 200}, &below);
    // Same rectangle as Below and created later, so this button is the one hit.
    Button* top = MakeButton("Above", {300, 300}, {200, 200}, &above);
    top->SetInteractable(false);
    Click(300, 300);
    EXPECT_EQ(above, 0);
    // Below stays at 0 as well: a disabled button still swallows the press instead of passing it
    // to what lies underneath.
    EXPECT_EQ(below, 0);

    top->SetInteractable(true);
    // The button's own flag is on again, so the group alone now has to stop the click.
    top->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Click(300, 300);
    EXPECT_EQ(above, 0);
}

TEST_F(UiTest, TouchesPressButtons) {
    int clicks = 0;
    MakeButton("Button", {300, 300}, {200, 200}, &clicks);
    // Began and ended in one batch: the touch is seen as began for one frame, then ended.
    Input::Script().TouchBegin(3, 300, 300).TouchEnd(3);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not a finger id: finger 3 is found at
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger drives the mouse
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
    // An ended touch stays visible for the frame in which it ends and is gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);  // out of range: a default touch, no crash
}

// ---------------------------------------------------------------------------------------------
// Switching the event system off

TEST_F(UiTest, SwitchedOffEventSystemDeliversNothing) {
    int clicks = 0;
    Button* b = MakeButton("Button", {300, 300}, {200, 200}, &clicks);

    eventSystem->SetEnabled(false);
    Click(300, 300);
    EXPECT_EQ(clicks, 0);
    // While the one event system is disabled there is no current one, so code that calls current()
    // must expect null.
    EXPECT_EQ(EventSystem::current(), nullptr);

    eventSystem->SetEnabled(true);
    Click(300, 300);
    EXPECT_EQ(clicks, 1);

    // Its object deactivated: nothing either.
    eventSystem->gameObject().SetActive(false);
    Click(300, 300);
    EXPECT_EQ(clicks, 1);
    eventSystem->gameObject().SetActive(true);

    // A press made before the switch-off never turns into a click after it.
    Input::Script().Press(300, 300);
    Step();
    // Confirms that the press arrived while the system was still on. Without this the final count
    // could stay at 1 merely because the button was never pressed.
    EXPECT_TRUE(b->isPointerDown());
    eventSystem->SetEnabled(false);
    // The release is consumed while the system is off, so the button never sees the second half of
    // the click.
    Input::Script().Release();
    Step();
    eventSystem->SetEnabled(true);
    // One more frame after switching back on gives a leftover press the chance to show up as a
    // click; the count must stay at 1.
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ListenerThatSwitchesTheEventSystemOffEndsTheFrameSafely) {
    int other = 0;
    Button* b = MakeButton("Button", {300, 300}, {200, 200}, &other);
    // This runs from inside the event system's own click handling, so the system is disabled in
    // the middle of the frame it is processing. `other` is counted by the listener MakeButton
    // added first.
    b->onClick.AddListener([this] { eventSystem->SetEnabled(false); });
    Click(300, 300);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(eventSystem->enabled());
    // The listener left the system disabled, so this second click is not delivered and the count
    // stays at 1.
    Click(300, 300);
    EXPECT_EQ(other, 1);
}

TEST_F(UiTest, ThrowingListenerIsLoggedAndTheOthersRun) {
    // The capture has to exist before the click, since the error is logged while the listeners
    // run.
    LogCapture log;
    int clicks = 0;
    Button* b = MakeButton("Button", {300, 300}, {200, 200}, &clicks);
    // Drops the counter that MakeButton installed. The throwing listener is then first in the
    // list, and `clicks` can rise only if the one after it still runs.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    b->onClick.AddListener([&] { ++clicks; });
    Click(300, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
}

// ---------------------------------------------------------------------------------------------
// Rectangles, canvas scale

TEST_F(UiTest, CanvasScalerMatchesWidthOrHeight) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {720, 1280};
    struct Case {
        float w, h, match, expected;
    };
    // 1080/720 and 1920/1280 are both 1.5, so the match value makes no difference there. At
    // 1440x1280 the ratios are 2 for width and 1 for height. Halfway between them the expected
    // value is the square root of 2, not 1.5: the blend is geometric rather than linear.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.5f},
        {1080, 1920, 1.0f, 1.5f},
        {1440, 1280, 0.0f, 2.0f},
        {1440, 1280, 1.0f, 1.0f},
        {1440, 1280, 0.5f, 1.41421356f},
    };
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    // A zero reference width gives no usable ratio, and the factor falls back to 1.
    s.referenceResolution = {0, 1280};
    EXPECT_EQ(s.ComputeScaleFactor(1080, 1920), 1.0f);
}

TEST_F(UiTest, AnchoredRectanglesFollowTheScreen) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};  // scale 2

    GameObject* corner = GameObject::Create("Corner", canvasObject);
    RectTransform& r = RectTransform::Of(*corner);
    // Anchors and pivot all sit at the upper right, so the anchored position is the offset between
    // the parent's corner and the rectangle's own corner.
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetSizeDelta({100, 50});
    r.SetAnchoredPosition({-10, -20});

    Rect w = r.worldRect();
    // Offsets and sizes are in canvas units and double on screen: the inset of 10 becomes 20
    // pixels and the 100x50 size becomes 200x100.
    EXPECT_FLOAT_EQ(w.xMax(), 1080 - 20);
    EXPECT_FLOAT_EQ(w.yMax(), 1920 - 40);
    EXPECT_FLOAT_EQ(w.width, 200);
    EXPECT_FLOAT_EQ(w.height, 100);

    Screen::SetResolution(720, 1280);  // scale 4/3; the rectangle stays in the corner
    // Read again without a step in between: the world rectangle must reflect the new resolution at
    // once, not after the next frame.
    w = r.worldRect();
    EXPECT_NEAR(w.xMax(), 720 - 10 * 4.0f / 3, 1e-3);
    EXPECT_NEAR(w.yMax(), 1280 - 20 * 4.0f / 3, 1e-3);

    // A stretched child fills its parent minus the insets.
    GameObject* fill = GameObject::Create("Fill", corner);
    RectTransform& f = RectTransform::Of(*fill);
    f.Stretch(5, 5, 5, 5);
    // 100 - 5 - 5 and 50 - 5 - 5. rect() is in local units, so the 4/3 canvas scale does not
    // appear here as it does in worldRect().
    EXPECT_FLOAT_EQ(f.rect().width, 90);
    EXPECT_FLOAT_EQ(f.rect().height, 40);
}

TEST_F(UiTest, MovingTheTransformIsTakenOverByTheRectangle) {
    GameObject* g = Panel("Panel", nullptr, {300, 400}, {100, 100});
    RectTransform& r = RectTransform::Of(*g);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 300);
    // Moves the plain transform behind the rectangle's back. The anchored position must follow
    // straight away, as no frame runs before it is read.
    g->transform().SetPosition({500, 600, 0});
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(r.anchoredPosition().y, 600);
    // The moved panel covers 450..550 by 550..650, which includes this point; its old place did
    // not.
    EXPECT_TRUE(r.ContainsScreenPoint({540, 640}));
    // Scaled to nothing: nothing is inside.
    g->transform().SetLocalScale({0, 0, 0});
    // The point tested is the panel's own position, the one most likely to pass as a hit when the
    // size collapses to zero.
    EXPECT_FALSE(r.ContainsScreenPoint({500, 600}));
}

// ---------------------------------------------------------------------------------------------
// Layout groups

TEST_F(UiTest, VerticalLayoutStacksChildrenWithPaddingAndSpacing) {
    GameObject* list = Panel("List", nullptr, {540, 960}, {400, 600});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 20, 30, 40};  // left, right, top, bottom
    v->spacing = 5;
    // With this off the rows keep their preferred heights and the rest of the list stays empty
    // below them.
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = true;
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 80.0f, 20.0f}) {
        GameObject* row = GameObject::Create("Row", list);
        row->AddComponent<LayoutElement>()->preferredHeight = h;
        rows.push_back(&RectTransform::Of(*row));
    }
    GameObject* ignored = GameObject::Create("Ignored", list);
    // This child must take no slot in the stack, add nothing to the preferred size and keep the
    // position set by hand.
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform::Of(*ignored).SetAnchoredPosition({7, 7});

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*list));

    // List rect: x 340..740, y 660..1260 (top at 1260).
    const float tops[] = {1260 - 30, 1260 - 30 - 50 - 5, 1260 - 30 - 50 - 5 - 80 - 5};
    const float heights[] = {50, 80, 20};
    for (int i = 0; i < 3; ++i) {
        Rect w = rows[static_cast<size_t>(i)]->worldRect();
        EXPECT_FLOAT_EQ(w.yMax(), tops[i]) << i;
        EXPECT_FLOAT_EQ(w.height, heights[i]) << i;
        EXPECT_FLOAT_EQ(w.xMin(), 340 + 10) << i;
        // The width loses the left and right padding, 10 + 20, and forced expansion stretches each
        // row over the remaining 370.
        EXPECT_FLOAT_EQ(w.width, 400 - 30) << i;
    }
    // Axis 1 is the vertical one. The total of 230 counts both paddings and the two gaps between
    // rows, with no gap after the last.
    EXPECT_FLOAT_EQ(v->preferredSize(1), 30 + 50 + 5 + 80 + 5 + 20 + 40);
    EXPECT_FLOAT_EQ(RectTransform::Of(*ignored).anchoredPosition().x, 7);
}

TEST_F(UiTest, HorizontalLayoutSharesSurplusByFlexibleSize) {
    GameObject* bar = Panel("Bar", nullptr, {540, 960}, {600, 100});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    // Force expand is off so that the flexible weights alone decide who receives the surplus.
    h->childForceExpandWidth = false;
    h->spacing = 0;
    std::vector<RectTransform*> cells;
    struct Sizes {
        float preferred, flexible;
    };
    // The preferred widths add up to 300 of the bar's 600. The surplus is split 1:0:3, so the
    // middle cell gets none of it.
    for (Sizes s : {Sizes{100, 1}, Sizes{100, 0}, Sizes{100, 3}}) {
        GameObject* c = GameObject::Create("Cell", bar);
        auto* e = c->AddComponent<LayoutElement>();
        e->preferredWidth = s.preferred;
        e->flexibleWidth = s.flexible;
        cells.push_back(&RectTransform::Of(*c));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*bar));
    // 300 left over: 75 to the first cell, 225 to the last.
    EXPECT_FLOAT_EQ(cells[0]->worldRect().width, 175);
    EXPECT_FLOAT_EQ(cells[1]->worldRect().width, 100);
    EXPECT_FLOAT_EQ(cells[2]->worldRect().width, 325);
    // The bar's left edge is 540 - 300 = 240, and the second cell starts where the first, 175
    // wide, ends.
    EXPECT_FLOAT_EQ(cells[1]->worldRect().xMin(), 240 + 175);
    // Full height across the axis (force expand height is on by default).
    EXPECT_FLOAT_EQ(cells[0]->worldRect().height, 100);
}

TEST_F(UiTest, GridLayoutFillsRowsFromTheStartCorner) {
    GameObject* grid = Panel("Grid", nullptr, {540, 960}, {300, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<RectTransform*> cells;
    // Five cells in two columns leave the last row half filled, so the row count has to round up
    // to 3.
    for (int i = 0; i < 5; ++i) cells.push_back(&RectTransform::Of(*GameObject::Create("Cell", grid)));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*grid));
    // Grid rect: x 390..690, top 1110.
    for (int i = 0; i < 5; ++i) {
        Rect w = cells[static_cast<size_t>(i)]->worldRect();
        // The pitch is cell size plus spacing: 110 across and 60 down. Cell 3 is in column 1 of
        // row 1, so its left edge is 500 and its top 1050.
        EXPECT_FLOAT_EQ(w.xMin(), 390 + static_cast<float>(i % 2) * 110) << i;
        EXPECT_FLOAT_EQ(w.yMax(), 1110 - static_cast<float>(i / 2) * 60) << i;
        EXPECT_FLOAT_EQ(w.width, 100);
    }
    // Three rows of 50 with two gaps of 10 make 170; the subtraction removes the gap that would
    // follow the last row.
    EXPECT_FLOAT_EQ(g->preferredSize(1), 3 * 60 - 10);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*grid));
    // The order is mirrored inside the two-column block, which itself stays at the left. The first
    // cell moves to 500, not against the grid's right edge, where it would start at 590.
    EXPECT_FLOAT_EQ(cells[0]->worldRect().xMin(), 390 + 110);  // first cell on the right

    // A content size fitter takes the grid's preferred height.
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*grid));
    // The fitted height replaces the 300 that the panel was created with.
    EXPECT_FLOAT_EQ(RectTransform::Of(*grid).rect().height, 170);
}

TEST_F(UiTest, CanvasLaysOutOnceAFrame) {
    GameObject* list = Panel("List", nullptr, {540, 960}, {200, 400});
    list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    GameObject* row = GameObject::Create("Row", list);
    row->AddComponent<LayoutElement>()->preferredHeight = 30;
    // No rebuild is forced here: an ordinary frame has to do the layout by itself. The list's top
    // is 960 + 200 = 1160.
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(*row).worldRect().yMax(), 1160);
    EXPECT_FLOAT_EQ(RectTransform::Of(*row).worldRect().height, 30);
}

// ---------------------------------------------------------------------------------------------
// Widgets

TEST_F(UiTest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    GameObject* groupObject = GameObject::Create("Group", canvasObject);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<bool> changes;
    for (int i = 0; i < 2; ++i) {
        GameObject* g = Panel("Toggle", groupObject, {200.0f + 300.0f * static_cast<float>(i), 200}, {100, 100});
        auto* t = g->AddComponent<Toggle>();
        // The starting state, first toggle on and second off, is set silently and before the
        // listener is added, so `changes` records nothing but the effect of the clicks.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
        toggles.push_back(t);
    }
    Click(500, 200);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Click(500, 200);  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle being switched off reports before the one being switched on. The second click
    // changed nothing and so reported nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, SliderFollowsThePointer) {
    GameObject* g = Panel("Slider", nullptr, {540, 500}, {400, 40});
    auto* s = g->AddComponent<Slider>();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Input::Script().Press(340 + 100, 500);  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(s->value(), 3);  // 2.5 rounds to even
    // The track runs from 340 to 740, so this drags the held pointer to its right end and the
    // maximum value.
    Input::Script().Move(340 + 400, 500);
    Step();
    EXPECT_FLOAT_EQ(s->value(), 10);
    Input::Script().Release();
    Step();
    // NaN must be turned away: the value stays at 10 and the listener is not called.
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value(), 10);
    // One notification came from the press and one from the move; the release and the NaN added
    // none.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(UiTest, ScrollViewDragsContentWithinItsBounds) {
    GameObject* view = Panel("View", nullptr, {540, 960}, {400, 400});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::Create("Content", view);
    RectTransform& c = RectTransform::Of(*content);
    // The content is stretched along the view's top edge with its pivot at the top. Its anchored y
    // is then the distance scrolled: 0 shows the beginning and 1000 - 400 = 600 the end.
    c.SetAnchors({0, 1}, {1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 1000});
    c.SetAnchoredPosition({0, 0});
    scroll->content = &c;
    int clicks = 0;
    // A button far down the content, outside the view: the mask keeps it from being pressed.
    MakeButton("Deep", {540, 960 + 200 - 900}, {100, 50}, &clicks, content);
    Click(540, 260);
    EXPECT_EQ(clicks, 0);

    // The normalized position runs the opposite way to the content offset: 1 at the top, 0 at the
    // bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The drag starts once the pointer has moved 10 pixels; the content follows from there.
    Input::Script().Press(540, 800);
    Step();
    Input::Script().Move(540, 810);
    Step();
    Input::Script().Move(540, 1110);
    Step();
    // 1110 - 810: the 10 pixels spent on reaching the threshold are not added to the scroll.
    EXPECT_FLOAT_EQ(c.anchoredPosition().y, 300);
    // The pointer is now far outside the view, yet the drag goes on. Its 900 pixels of travel
    // exceed the 600 available, which puts the clamp to work.
    Input::Script().Move(540, 1710);
    Step();
    Input::Script().Release();
    Step();
    EXPECT_FLOAT_EQ(c.anchoredPosition().y, 600);  // 1000 - 400: clamped at the bottom end
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 600 pixel scroll range.
    EXPECT_NEAR(c.anchoredPosition().y, 300, 1e-3);
}

TEST_F(UiTest, InputFieldTakesTypedTextByContentType) {
    GameObject* g = Panel("Field", nullptr, {540, 500}, {400, 60});
    auto* field = g->AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    auto* label = GameObject::Create("Text", g)->AddComponent<Text>();
    field->textComponent = label;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Input::Script().Type("5");  // not focused: ignored
    Step();
    EXPECT_EQ(field->text(), "");
    Click(540, 500);
    EXPECT_TRUE(field->isFocused());
    Input::Script().Type("-12a-3");
    Step();
    // The letter is dropped, and so is the second minus: a sign is accepted at the front of the
    // number and nowhere else.
    EXPECT_EQ(field->text(), "-123");
    Input::Script().KeyTap(KeyCode::Backspace);
    Step();
    EXPECT_EQ(field->text(), "-12");
    // Return ends the edit: focus is lost and the listener receives the final text.
    Input::Script().KeyTap(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

    field->contentType = InputField::ContentType::Password;
    field->SetText("secret");
    // The label shows one asterisk per character. The field keeps the real text, as the checks on
    // text() below still read letters.
    EXPECT_EQ(label->text, "******");
    field->characterLimit = 3;
    // Text set from code is cut to the limit too, not just typed text.
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");

    // Escape restores the text from before the edit; pressing elsewhere ends it too.
    Click(540, 500);
    // Changes the text first, so that Escape has something to undo.
    Input::Script().KeyTap(KeyCode::Backspace);
    Step();
    Input::Script().KeyTap(KeyCode::Escape);
    Step();
    EXPECT_EQ(field->text(), "abc");
    Click(540, 500);
    Click(100, 100);
    EXPECT_FALSE(field->isFocused());
    // The three endings are Return, Escape and the press elsewhere, so cancelling an edit also
    // notifies the listener.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiTest, DropdownOpensAListAndPicksAnOption) {
    GameObject* g = Panel("Dropdown", nullptr, {540, 1000}, {300, 60});
    auto* d = g->AddComponent<Dropdown>();
    auto* caption = GameObject::Create("Caption", g)->AddComponent<Text>();
    // The caption lies over the dropdown; with its raycast target off, presses go to the
    // dropdown's own image.
    caption->raycastTarget = false;
    d->captionText = caption;
    d->AddOptions({"Zero", "One", "Two"});
    std::vector<int> picked;
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    // Nothing has been picked yet: adding the options is enough to show the first one in the
    // caption.
    EXPECT_EQ(caption->text, "Zero");

    // A button below the list's place, on the same canvas.
    int under = 0;
    MakeButton("Under", {540, 1000 - 30 - 90}, {300, 60}, &under);

    Click(540, 1000);
    // An assertion that stops the test, because the next click means nothing unless the list is
    // open.
    ASSERT_TRUE(d->IsExpanded());
    // The list hangs from the dropdown's lower edge at 970 with items 60 high. The third item
    // spans 790..850, and this y of 820 is its middle.
    Click(540, 1000 - 30 - 60 * 2 - 30);  // the third item, over the other button
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text, "Two");
    EXPECT_EQ(under, 0);

    Click(540, 1000);
    Click(100, 100);  // the blocker closes the list
    EXPECT_FALSE(d->IsExpanded());
    // Closing the list without choosing reports nothing, so the one entry is the earlier pick.
    EXPECT_EQ(picked, (std::vector<int>{2}));

    d->SetValue(7);  // clamped
    EXPECT_EQ(d->value(), 2);
    // With no options left the value goes back to 0, although no option has that index, and the
    // caption is emptied.
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text, "");
}

}  // namespace
