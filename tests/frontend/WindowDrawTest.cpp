// What the window draws: a small engine scene and its UI against a stored golden image, the same
// pixels on every run, and the drawing rules one at a time (depth order, canvas order, masks,
// group alpha, fills, text colour, the UI reference scale).
//
// The golden image is tests/frontend/golden/<name>.bmp. A mismatch writes the actual image beside
// the test binary and says how many pixels differ; SKIRMISH_UPDATE_GOLDEN=1 writes the golden
// images anew.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SceneBuilder.h"
#include "frontend/GoldenImage.h"
#include "WindowFixture.h"
#include "engine/ImGuiLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"

using engine::Color;
using engine::Renderer;
using engine::Vector2;
using engine::Vector3;
using golden::Capture;
using golden::ExpectMatchesGolden;
using golden::Rgb;

namespace {

bool Near(Rgb a, Rgb b, int tolerance = 2) {
    // Each channel is compared on its own, so small rounding from blending passes while a clear
    // shift in a single channel does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
::testing::AssertionResult Is(Rgb actual, Rgb expected, int tolerance = 2) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

// This is the colour of a pixel that nothing was drawn on. The blended colours expected further
// down are worked out from it.
constexpr Rgb kBackground{28, 30, 36};

class WindowDrawTest : public WindowFixture {
protected:
    Capture Shot() {
        // Several frames run before the capture, so anything that needs more than one frame to
        // settle has done so.
        for (int i = 0; i < 3; ++i) Frame();
        // The returned object owns the surface and frees it. It can be neither copied nor moved,
        // so it has to be built right in the return statement.
        return Capture(window->Capture());
    }
    // The screen pixel of a canvas point given from the canvas centre in reference units (the
    // 360 x 640 window shows the 1080 x 1920 reference at a third).
    static Vector2 Ui(float x, float y) { return {180.0f + x / 3.0f, 320.0f + y / 3.0f}; }
    Rgb AtUi(const Capture& c, float x, float y) const {
        Vector2 p = Ui(x, y);
        // The cast cuts off the fraction: canvas x -250 lies at 180 - 83.33 = 96.67 and reads
        // pixel 96. Sample points should therefore stay some units away from an edge.
        return c.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// The scene of the golden image: ground, two units, a slot disc, labels; a HUD-like canvas with a
// panel and rich text, a radial and a bar fill, a mask, a faded group, wrapped and turned items;
// a second canvas above it; a small ImGui window.
void BuildGoldenScene() {
    scenes::MainCamera({0, 8, -8}, {40, 0, 0});
    scenes::Shape(Renderer::Shape::GroundQuad, {0, 0, 0}, {6, 6, 0}, {0.3f, 0.55f, 0.3f});
    scenes::Shape(Renderer::Shape::Box, {-1.2f, 0, 0.5f}, {1, 1.6f, 1}, {0.85f, 0.2f, 0.2f}, "unit");
    scenes::Shape(Renderer::Shape::Box, {1.5f, 0, 1.5f}, {1, 1, 1}, {0.2f, 0.35f, 0.9f});
    scenes::Shape(Renderer::Shape::Disc, {0, 0, -1.8f}, {1.4f, 1.4f, 0}, {0.95f, 0.85f, 0.2f}, "slot");

    // Created before the HUD but with order 3 against 0, so it must still be drawn above it. Its
    // square spans y 655 to 905 and so overlaps the top panel, which reaches down to 700.
    engine::Canvas* above = scenes::RootCanvas("Above", 3);
    scenes::Image(&above->gameObject(), {400, 780}, {250, 250}, {0.8f, 0.2f, 0.8f});

    engine::Canvas* hud = scenes::RootCanvas("Hud");
    engine::GameObject* root = &hud->gameObject();
    // The width of 0 is relative to the anchors. Once these span the parent from 0 to 1, the panel
    // is exactly as wide as the canvas.
    engine::Image* panel = scenes::Image(root, {0, 0}, {0, 260}, {0.12f, 0.16f, 0.3f, 0.9f});
    engine::RectTransform& pr = panel->rectTransform();
    pr.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the panel's top edge, the zero offset set next puts that edge on the top
    // of the canvas, and the 260 units hang down from it.
    pr.SetPivot({0.5f, 1});
    pr.SetAnchoredPosition({0, 0});
    scenes::Label(&panel->gameObject(), "<b>LEVEL</b> <color=#FFD700>7</color> <size=48>boss</size> <sprite=1>", 72);

    engine::Image* radial = scenes::Image(root, {-300, 300}, {300, 300}, {1, 0.55f, 0.1f}, "Circle");
    radial->type = engine::Image::Type::Filled;
    radial->fillMethod = engine::Image::FillMethod::Radial360;
    // 0.625 of a turn is 225 degrees, so the cut edge runs diagonally and not along an axis.
    radial->SetFillAmount(0.625f);
    // The grey track is created first and the bar has the same rectangle, so the bar covers its
    // filled part, 0.4 * 400 = 160 units, and the track shows in the rest.
    scenes::Image(root, {200, 300}, {400, 60}, {0.35f, 0.35f, 0.35f});
    engine::Image* bar = scenes::Image(root, {200, 300}, {400, 60}, {0.2f, 0.8f, 0.3f});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.4f);

    engine::Image* mask = scenes::Image(root, {0, -150}, {500, 160}, {0.1f, 0.1f, 0.12f});
    mask->gameObject().AddComponent<engine::RectMask2D>();
    // The strip is 900 units wide inside a mask of 500, so 200 units are cut off at either end.
    scenes::Image(&mask->gameObject(), {0, 0}, {900, 80}, {0.9f, 0.9f, 0.85f});

    engine::Image* faded = scenes::Image(root, {-250, -550}, {300, 200}, {0.9f, 0.1f, 0.1f});
    // The group sits on the image's own object, so it fades both the image and the label below it.
    faded->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    scenes::Label(&faded->gameObject(), "half", 56);

    engine::GameObject* wrapped = scenes::Rect(root, {250, -550}, {400, 300});
    // At size 44 the sentence is too long for the 400 units of its rectangle, which brings line
    // wrapping into the picture.
    scenes::Label(wrapped, "Merge two equal units into a stronger one", 44, engine::TextAnchor::UpperLeft);

    engine::Image* turned = scenes::Image(root, {0, -850}, {240, 60}, {0.2f, 0.8f, 0.85f});
    turned->transform().SetLocalEulerAngles({0, 0, 20});

    engine::ImGuiLayer::Require().AddDrawer([] {
        // A fixed place and size keep the picture the same on every run. They are window pixels
        // and not canvas units.
        ImGui::SetNextWindowPos(ImVec2(8, 420));
        ImGui::SetNextWindowSize(ImVec2(150, 60));
        ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoCollapse);
        ImGui::Button("Close");
        ImGui::End();
    });
}

TEST_F(WindowDrawTest, SceneAndCanvasMatchTheGoldenImage) {
    BuildGoldenScene();
    Capture first = Shot();
    // A failed ASSERT in this helper leaves only the helper, so the second half of the test still
    // runs when the golden image differs.
    ExpectMatchesGolden(first, "scene_360x640");

    // Again from a fresh runtime, through the window's warm text cache: the same bytes.
    runtime.reset();
    // The engine's shared state is cleared between the two runtimes: after the old one is gone and
    // before the new one exists, so the rebuilt scene starts empty. The window stays open
    // throughout.
    ResetEngineForWindowTests();
    runtime = std::make_unique<engine::Runtime>();
    BuildGoldenScene();
    Capture second = Shot();
    // No tolerance is given here: a block taken from the cache must give the very pixels that it
    // gave when it was first rendered.
    EXPECT_EQ(second.CountDifferences(first), 0u);
}

TEST_F(WindowDrawTest, AnEmptySceneIsTheBackground) {
    Capture c = Shot();
    EXPECT_TRUE(Is(c.At(0, 0), kBackground));
    // The last pixel of the 360 x 640 window, at the corner opposite to the first check.
    EXPECT_TRUE(Is(c.At(359, 639), kBackground));
}

TEST_F(WindowDrawTest, NearerShapesCoverFartherOnesWhateverTheirCreationOrder) {
    // With no rotation the camera looks along positive z. From z -10 the red box at -2 is 8 units
    // away and the blue one at 2 is 12 units away.
    scenes::MainCamera({0, 0, -10}, {0, 0, 0});
    // Created first but nearer: drawn last.
    scenes::Shape(Renderer::Shape::Box, {0, -0.5f, -2}, {1, 1, 0.1f}, {1, 0, 0});
    scenes::Shape(Renderer::Shape::Box, {0, -1.5f, 2}, {3, 3, 0.1f}, {0, 0, 1});
    Capture c = Shot();
    const Rgb centre = c.At(180, 320);
    // The bounds on the shapes' colours are loose, so the test does not depend on their exact
    // shade.
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(centre.b, 0) << "the nearer red box covers the blue one";
    // Half the red width over its distance is 0.5 / 8 = 0.0625, and for the blue box it is 1.5 /
    // 12 = 0.125. Blue thus reaches twice as far from the centre, and 50 pixels to the right is
    // past the red one.
    EXPECT_GT(c.At(230, 320).b, 100) << "the farther box shows beside it";
}

TEST_F(WindowDrawTest, FlatShapesLieUnderBoxes) {
    // From here the disc's centre is about 8.1 units away and the box's about 8.4. Sorting by
    // distance alone would draw the disc last, over the box, so flat shapes have to come before
    // the standing ones.
    scenes::MainCamera({0, 6, -6}, {45, 0, 0});
    scenes::Shape(Renderer::Shape::Box, {0, 0, 0}, {2, 0.2f, 2}, {1, 0, 0});
    // A disc under the low box, nearer the camera by its centre than the box's centre.
    scenes::Shape(Renderer::Shape::Disc, {0, 0, -0.5f}, {0.8f, 0.8f, 0}, {0, 1, 0});
    Capture c = Shot();
    // The whole picture is searched, so the test need not know where the disc would land. Low red
    // together with high green leaves out light and grey pixels.
    size_t green = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x)
            if (c.At(x, y).g > 200 && c.At(x, y).r < 50) ++green;
    EXPECT_EQ(green, 0u) << "the disc is hidden under the box standing on it";
}

TEST_F(WindowDrawTest, ShapesBehindTheCameraAreLeftOut) {
    scenes::MainCamera({0, 0, 0}, {0, 0, 0});
    // Dividing by a negative depth would turn a shape behind the camera over and bring it into the
    // picture, so it has to be left out before it is projected.
    scenes::Shape(Renderer::Shape::Box, {0, -0.5f, -3}, {2, 1, 2}, {1, 0, 0});
    // A ground quad reaching behind the camera is cut at the near plane, not mirrored.
    scenes::Shape(Renderer::Shape::GroundQuad, {0, -1, 0}, {4, 20, 0}, {0, 0, 1});
    Capture c = Shot();
    // The camera is level, so the horizon lies at half the height, row 320. The ground one unit
    // below the camera can show only under it.
    EXPECT_TRUE(Is(c.At(180, 500), kBackground)) << "above the horizon nothing is drawn";
    EXPECT_GT(c.At(180, 100).b, 100) << "the ground in front of the camera is drawn";
    // Every fourth row of the middle column is enough to meet a box of this size. The background's
    // red of 28 stays under the limit.
    for (int y = 0; y < 640; y += 4)
        EXPECT_LT(c.At(180, y).r, 50) << "the box behind the camera never shows (y " << y << ")";
}

TEST_F(WindowDrawTest, HigherSortingOrderDrawsOnTop) {
    // Created first, so creation order alone would put it underneath.
    engine::Canvas* top = scenes::RootCanvas("Top", 2);
    scenes::Image(&top->gameObject(), {0, 0}, {300, 300}, {1, 0, 0});
    engine::Canvas* under = scenes::RootCanvas("Under", 1);
    scenes::Image(&under->gameObject(), {0, 0}, {600, 600}, {0, 0, 1});
    Capture c = Shot();
    EXPECT_TRUE(Is(AtUi(c, 0, 0), {255, 0, 0}));
    // At 250 the point is outside the red square, which ends at 150, but still inside the blue
    // one, which ends at 300.
    EXPECT_TRUE(Is(AtUi(c, 250, 0), {0, 0, 255}));
}

TEST_F(WindowDrawTest, AnOverridingNestedCanvasSortsOnItsOwn) {
    engine::Canvas* low = scenes::RootCanvas("Low", 0);
    engine::GameObject* nestedObject = scenes::Rect(&low->gameObject(), {0, 0}, {300, 300});
    auto* nested = nestedObject->AddComponent<engine::Canvas>();
    // Without this flag the canvas would go with its root at order 0 and end up under Middle, and
    // the 10 set next would have no effect.
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    scenes::Image(nestedObject, {0, 0}, {300, 300}, {1, 0, 0});
    engine::Canvas* middle = scenes::RootCanvas("Middle", 5);
    scenes::Image(&middle->gameObject(), {0, 0}, {600, 600}, {0, 0, 1});
    Capture c = Shot();
    EXPECT_TRUE(Is(AtUi(c, 0, 0), {255, 0, 0})) << "order 10 above order 5";
    EXPECT_TRUE(Is(AtUi(c, 250, 0), {0, 0, 255}));
}

TEST_F(WindowDrawTest, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    engine::Image* parent = scenes::Image(&canvas->gameObject(), {0, 0}, {600, 600}, {1, 0, 0});
    scenes::Image(&parent->gameObject(), {0, 0}, {300, 300}, {0, 1, 0});
    // This sibling comes after the parent and the parent's whole subtree. It spans 75 to 225 and
    // so overlaps the green child, which ends at 150, as well as the red parent.
    scenes::Image(&canvas->gameObject(), {150, 0}, {150, 150}, {0, 0, 1});
    Capture c = Shot();
    // The three points show one layer each: -250 is only in the red square, -100 also in the green
    // one, and 150 is the middle of the blue one.
    EXPECT_TRUE(Is(AtUi(c, -250, 0), {255, 0, 0}));
    EXPECT_TRUE(Is(AtUi(c, -100, 0), {0, 255, 0}));
    EXPECT_TRUE(Is(AtUi(c, 150, 0), {0, 0, 255}));
}

TEST_F(WindowDrawTest, MaskClipsEverythingBelowIt) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    // The masking object has no image of its own, so the clipping depends on its rectangle alone,
    // 150 units to each side.
    engine::GameObject* mask = scenes::Rect(&canvas->gameObject(), {0, 0}, {300, 300});
    mask->AddComponent<engine::RectMask2D>();
    engine::Image* wide = scenes::Image(mask, {0, 0}, {900, 900}, {1, 1, 1});
    scenes::Image(&wide->gameObject(), {0, 0}, {1000, 60}, {0, 1, 0});
    // A sibling of the mask and drawn after it, so it would vanish if the clip were not lifted
    // once the mask's subtree is done.
    scenes::Image(&canvas->gameObject(), {400, 400}, {60, 60}, {0, 0, 1});
    Capture c = Shot();
    EXPECT_TRUE(Is(AtUi(c, 0, 100), {255, 255, 255}));
    EXPECT_TRUE(Is(AtUi(c, 0, 0), {0, 255, 0}));
    EXPECT_TRUE(Is(AtUi(c, 250, 0), kBackground)) << "the grandchild is clipped too";
    EXPECT_TRUE(Is(AtUi(c, 0, 250), kBackground));
    EXPECT_TRUE(Is(AtUi(c, 400, 400), {0, 0, 255})) << "outside the mask nothing is clipped";
}

TEST_F(WindowDrawTest, GroupAlphasMultiplyDownTheTree) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    engine::GameObject* outer = scenes::Rect(&canvas->gameObject(), {0, 0}, {900, 900});
    // The outer group reaches everything below it: its image shows at 0.5, and the inner group's
    // at 0.5 * 0.5 = 0.25.
    outer->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    scenes::Image(outer, {-200, 0}, {300, 300}, {1, 1, 1});
    engine::GameObject* inner = scenes::Rect(outer, {200, 0}, {300, 300});
    inner->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    scenes::Image(inner, {0, 0}, {300, 300}, {1, 1, 1});
    engine::GameObject* own = scenes::Rect(outer, {0, 300}, {200, 200});
    auto* reset = own->AddComponent<engine::CanvasGroup>();
    // Its own alpha is left untouched, so with the outer 0.5 ignored the square comes out fully
    // white.
    reset->ignoreParentGroups = true;
    scenes::Image(own, {0, 0}, {200, 200}, {1, 1, 1});
    engine::GameObject* hidden = scenes::Rect(&canvas->gameObject(), {0, -300}, {200, 200});
    hidden->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    scenes::Image(hidden, {0, 0}, {200, 200}, {1, 1, 1});
    Capture c = Shot();
    auto blend = [](float a) {
        // White over the background: at 0.5 the red channel is 127.5 + 14 = 141.5, rounded to 142,
        // and at 0.25 it is 63.75 + 21 = 84.75, rounded to 85.
        auto mix = [a](int bg) { return static_cast<int>(std::lround(255 * a + bg * (1 - a))); };
        return Rgb{mix(kBackground.r), mix(kBackground.g), mix(kBackground.b)};
    };
    // The tolerance is one step wider than usual, since both the alpha and the blended result are
    // rounded to bytes.
    EXPECT_TRUE(Is(AtUi(c, -200, 0), blend(0.5f), 3));
    EXPECT_TRUE(Is(AtUi(c, 200, 0), blend(0.25f), 3));
    EXPECT_TRUE(Is(AtUi(c, 0, 300), {255, 255, 255})) << "ignoreParentGroups starts afresh";
    EXPECT_TRUE(Is(AtUi(c, 0, -300), kBackground));
}

TEST_F(WindowDrawTest, RadialFillShowsItsSliceAndACirclePlaceholderItsEllipse) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    engine::Image* quarter = scenes::Image(&canvas->gameObject(), {-250, 0}, {300, 300}, {1, 1, 1});
    quarter->type = engine::Image::Type::Filled;
    quarter->fillMethod = engine::Image::FillMethod::Radial360;
    // The origin and direction are left at their defaults, which the checks below show to be the
    // bottom and clockwise. The square reaches 150 units each way, so points 75 off its centre lie
    // in the middle of a quarter.
    quarter->SetFillAmount(0.25f);
    // The sprite's name is what makes the placeholder round; the image is otherwise as plain as
    // the others.
    scenes::Image(&canvas->gameObject(), {250, 0}, {300, 300}, {1, 1, 1}, "Circle");
    Capture c = Shot();
    EXPECT_TRUE(Is(AtUi(c, -250 - 75, -75), {255, 255, 255})) << "bottom-left quarter, clockwise from the bottom";
    EXPECT_TRUE(Is(AtUi(c, -250 + 75, -75), kBackground));
    EXPECT_TRUE(Is(AtUi(c, -250 - 75, 75), kBackground));
    EXPECT_TRUE(Is(AtUi(c, 250, 0), {255, 255, 255}));
    // The point is 140 to the left and 140 up, about 198 from the centre. That is inside the
    // square but beyond the radius of 150.
    EXPECT_TRUE(Is(AtUi(c, 250 - 140, 140), kBackground)) << "the circle's corner stays empty";
}

TEST_F(WindowDrawTest, DisabledCanvasesAndInactiveObjectsDrawNothing) {
    engine::Canvas* off = scenes::RootCanvas("Off");
    scenes::Image(&off->gameObject(), {-200, 0}, {200, 200}, {1, 1, 1});
    // Three switches are tried: a disabled canvas, an inactive object and a disabled image. They
    // stand apart, so each pixel below answers for one of them.
    off->SetEnabled(false);
    engine::Canvas* on = scenes::RootCanvas("On");
    engine::Image* inactive = scenes::Image(&on->gameObject(), {200, 0}, {200, 200}, {1, 1, 1});
    inactive->gameObject().SetActive(false);
    engine::Image* disabled = scenes::Image(&on->gameObject(), {0, 300}, {200, 200}, {1, 1, 1});
    disabled->SetEnabled(false);
    Capture c = Shot();
    EXPECT_TRUE(Is(AtUi(c, -200, 0), kBackground));
    EXPECT_TRUE(Is(AtUi(c, 200, 0), kBackground));
    EXPECT_TRUE(Is(AtUi(c, 0, 300), kBackground));
}

TEST_F(WindowDrawTest, ColourTagsColourTheirRunOnly) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    // The labels' rectangles are centred on rows 420 and 220 and are about 67 pixels tall, so
    // neither crosses row 320, which parts the two counts.
    scenes::Label(scenes::Rect(&canvas->gameObject(), {0, 300}, {1000, 200}), "<color=#FF0000>RED</color>", 120);
    scenes::Label(scenes::Rect(&canvas->gameObject(), {0, -300}, {1000, 200}), "<i>WHITE</i>", 120);
    Capture c = Shot();
    size_t redTop = 0, redBottom = 0, whiteBottom = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            Rgb p = c.At(x, y);
            // Smoothed glyph edges blend with the background and meet neither test, so only solid
            // letter pixels are counted.
            bool red = p.r > 200 && p.g < 60 && p.b < 60;
            (y > 320 ? redTop : redBottom) += red ? 1 : 0;
            if (y < 320 && p.r > 200 && p.g > 200 && p.b > 200) ++whiteBottom;
        }
    // How many pixels the letters fill depends on the font, so the test asks only for clearly more
    // than a few. Red in the lower half, however, must be exactly none, or the colour would have
    // leaked into the other label.
    EXPECT_GT(redTop, 50u);
    EXPECT_EQ(redBottom, 0u);
    EXPECT_GT(whiteBottom, 50u) << "the stripped tag leaves the text drawn";
}

TEST_F(WindowDrawTest, UiWithoutAScalerFollowsTheReferenceSize) {
    engine::Canvas* canvas = scenes::RootCanvas("Canvas");
    // The capture is thrown away; the call is here for its frames, which lay the canvas out.
    Shot();
    // Width and height agree on the scale: 360 / 1080 and 640 / 1920 are both one third.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(canvas->rectTransform().rect().width, 1080.0f) << "laid out in reference units";
    EXPECT_FLOAT_EQ(canvas->rectTransform().rect().height, 1920.0f);

    engine::Canvas* scaled = scenes::RootCanvas("Scaled");
    auto* scaler = scaled->gameObject().AddComponent<engine::CanvasScaler>();
    // With a fixed pixel size the factor does not follow the window, so any value other than 2
    // would mean that the window had set its own.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    Shot();
    EXPECT_FLOAT_EQ(scaled->scaleFactor(), 2.0f) << "a canvas scaler of its own is left alone";
}

TEST_F(WindowDrawTest, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(engine::Screen::width(), 360);
    EXPECT_EQ(engine::Screen::height(), 640);
    SDL_SetWindowSize(window->sdlWindow(), 300, 400);
    // The new size reaches the engine only through a frame, so the checks have to come after one.
    Frame();
    // SDL sets the size in points while the engine reports pixels, so equal numbers rely on a
    // display with one pixel to a point.
    EXPECT_EQ(engine::Screen::width(), 300);
    EXPECT_EQ(engine::Screen::height(), 400);
}

}  // namespace
