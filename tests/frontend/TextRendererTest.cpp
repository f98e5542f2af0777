// Text in the window: measured with the real font once the window is open, tags applied to the
// measure, lines wrapped and fitted, blocks kept while they are used and dropped after.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/Text.h"
#include "frontend/TextRenderer.h"

using frontend::TextBlock;
using frontend::TextRenderer;
using frontend::TextRequest;

namespace {

class TextRendererTest : public WindowFixture {
protected:
    // The renderer belongs to the window, so the reference is dead once a test resets the window.
    TextRenderer& text() { return window->text(); }
};

TEST_F(TextRendererTest, TheFontIsThere) {
    ASSERT_TRUE(text().ready()) << "fonts-dejavu-core provides " << TextRenderer::kDefaultFontFile;
}

TEST_F(TextRendererTest, MeasuresWithTheFontAndItsTags) {
    // Measure is a static call of the engine, yet it reaches the window's font because the open
    // window has put its own measurer in place.
    const engine::Vector2 plain = engine::Text::Measure("Merge", "", 40);
    EXPECT_GT(plain.x, 0.0f);
    // The estimate is 0.55 of the font size for each letter: 5 * 40 * 0.55 = 110.
    EXPECT_NE(plain.x, 5 * 40 * 0.55f) << "the window's measurer replaces the estimate";
    EXPECT_EQ(engine::Text::Measure("<color=#FF0000>Merge</color>", "", 40), plain) << "colour takes no room";
    EXPECT_GT(engine::Text::Measure("<b>Merge</b>", "", 40).x, plain.x) << "bold is wider";
    const engine::Vector2 big = engine::Text::Measure("<size=80>Merge</size>", "", 40);
    // Size 80 is twice the base of 40, but glyph widths are rounded at each size, so the test asks
    // for 1.8 times and not exactly 2.
    EXPECT_GT(big.x, plain.x * 1.8f);
    EXPECT_GT(big.y, plain.y * 1.8f);
    const engine::Vector2 twoLines = engine::Text::Measure("Merge\nMerge", "", 40);
    // The width is that of the widest line, here equal to either one, while the heights add up.
    EXPECT_EQ(twoLines.x, plain.x);
    EXPECT_EQ(twoLines.y, 2 * plain.y);
    EXPECT_EQ(engine::Text::Measure("", "", 40), engine::Vector2(0, 0));
}

TEST_F(TextRendererTest, TheMeasurerLeavesWithTheWindow) {
    // The window must take its measurer away when it goes, or the engine would call into a
    // destroyed object. The estimate of 110 is back afterwards.
    window.reset();
    EXPECT_FLOAT_EQ(engine::Text::Measure("Merge", "", 40).x, 5 * 40 * 0.55f);
}

TEST_F(TextRendererTest, WrapsWithinTheWidthAndFits) {
    TextRequest r;
    r.text = "buy a unit and merge two equal ones";
    r.pixelSize = 20;
    const TextBlock* one = text().Block(r);
    ASSERT_TRUE(one);
    // The sizes are copied out here because the block belongs to the renderer and further requests
    // follow.
    const int lineWidth = one->width, lineHeight = one->height;

    // A third of the one-line width needs at least three lines. Breaking only between words leaves
    // gaps at the line ends, so there may be more, and the height has only a lower bound.
    r.wrapWidth = lineWidth / 3;
    const TextBlock* wrapped = text().Block(r);
    ASSERT_TRUE(wrapped);
    EXPECT_LE(wrapped->width, r.wrapWidth);
    EXPECT_GE(wrapped->height, 3 * lineHeight);

    r.bestFit = true;
    // The wrapped text now has to fit into the height of a single line at size 20, which it can do
    // only at a smaller size. The width limit holds as before.
    r.fitHeight = lineHeight;
    const TextBlock* fitted = text().Block(r);
    ASSERT_TRUE(fitted);
    EXPECT_LE(fitted->height, lineHeight);
    EXPECT_LE(fitted->width, r.wrapWidth);
}

TEST_F(TextRendererTest, AWordWiderThanTheLineStandsAlone) {
    TextRequest r;
    r.text = "Skirmish";
    r.pixelSize = 20;
    // Five pixels hold hardly a letter at size 20. With no space to break at, the word runs over
    // the width and is not split.
    r.wrapWidth = 5;
    const TextBlock* block = text().Block(r);
    ASSERT_TRUE(block);
    EXPECT_GT(block->width, 5);
    TextRequest single = r;
    single.wrapWidth = 0;
    EXPECT_EQ(block->height, text().Block(single)->height) << "one line, not one per letter";
}

TEST_F(TextRendererTest, BlocksAreKeptWhileUsedAndDroppedAfter) {
    TextRequest r;
    r.text = "LEVEL 7";
    r.pixelSize = 24;
    const TextBlock* first = text().Block(r);
    ASSERT_TRUE(first);
    SDL_Texture* texture = first->texture;
    // Sweep ends a frame: it keeps the blocks asked for since the previous sweep and drops the
    // others. This one was just used, so it survives.
    text().Sweep();
    EXPECT_EQ(text().Block(r)->texture, texture) << "the same text the next frame is the same block";

    r.color = engine::Color(1, 1, 1, 0.25f);
    // Text that fades changes its alpha from frame to frame, and a texture for each value would
    // have to be rendered anew.
    EXPECT_EQ(text().Block(r)->texture, texture) << "alpha is applied when drawing, not baked";
    text().Sweep();
    EXPECT_EQ(text().blockCount(), 1u);

    text().Sweep();  // a frame without it
    EXPECT_EQ(text().blockCount(), 0u);
    EXPECT_EQ(text().Block(TextRequest{}), nullptr) << "an empty text has no block";
}

TEST_F(TextRendererTest, ALookChangeIsAnotherBlock) {
    TextRequest r;
    r.text = "7";
    r.pixelSize = 24;
    ASSERT_TRUE(text().Block(r));
    const TextRequest base = r;
    TextRequest red = base;
    red.color = engine::Color(1, 0, 0, 1);
    TextRequest bold = base;
    bold.bold = true;
    TextRequest larger = base;
    larger.pixelSize = 25;
    // No sweep comes between the requests, so all four blocks are alive together. The red one
    // shows that colour, unlike alpha, is part of what tells blocks apart.
    for (const TextRequest* other : {&red, &bold, &larger}) ASSERT_TRUE(text().Block(*other));
    EXPECT_EQ(text().blockCount(), 4u);
}

TEST_F(TextRendererTest, MeasurementsAreDroppedWhenUnused) {
    engine::Text::Measure("seen once", "", 30);
    EXPECT_EQ(text().measureCount(), 1u);
    text().Sweep();
    // Measuring the same text again marks the kept entry as used and adds no second one. The first
    // sweep after a frame without it then drops the entry.
    engine::Text::Measure("seen once", "", 30);
    text().Sweep();
    EXPECT_EQ(text().measureCount(), 1u);
    text().Sweep();
    EXPECT_EQ(text().measureCount(), 0u);
}

}  // namespace
