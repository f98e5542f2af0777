#pragma once
// Text for the window: SDL2_ttf over DejaVu Sans, rich-text tags applied (RichText.h), laid out in
// lines (line breaks, and word wrap within a width), rendered once into a texture and kept.
//
// Blocks and measurements are cached by everything that shapes them. A cached entry that was not
// used between two calls of Sweep (one per drawn frame) is dropped, so an unchanged frame finds all
// it needs and allocates nothing. The text's alpha (and a canvas group's) is not part of a block:
// it is applied when the block is drawn, so fading a text does not render it again.
//
// The font files are the settings "font_file" and "font_bold_file" (SKIRMISH_FONT_FILE,
// SKIRMISH_FONT_BOLD_FILE), by default Debian's fonts-dejavu-core files. Without a bold file bold
// text is emboldened from the regular face; without a regular file no text is drawn (ready() is
// false) and the engine's estimate keeps measuring texts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "frontend/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

struct TextRequest {
    std::string_view text;
    int pixelSize = 14;
    engine::Color color = engine::Color::White();  // its alpha is ignored (see the header comment)
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    float tagSizeScale = 1.0f;  // pixels per text unit, for <size=N>
    float horizontalAlign = 0.0f;  // 0 left, 0.5 centre, 1 right, of each line within the block
    int wrapWidth = 0;  // pixels; 0: lines break only at line breaks
    // Shrinks the size until the block fits wrapWidth by fitHeight.
    bool bestFit = false;
    int fitHeight = 0;
};

struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMaxPixelSize = 400;

    // Needs TTF_Init to have run. Reads the font settings; logs a warning when no font opens.
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return !m_RegularFile.empty(); }
    const std::string& fontFile() const { return m_RegularFile; }

    // The block for a request; null for an empty text or when no font is there.
    const TextBlock* Block(const TextRequest& request);
    // Width and height of a text at `fontSize` pixels, tags applied, without wrapping.
    engine::Vector2 Measure(const std::string& text, int fontSize);

    // Makes Measure the measurer of engine::Text (while this renderer lives).
    void InstallMeasurer();
    // Drops the blocks and measurements not used since the last sweep.
    void Sweep();
    size_t blockCount() const { return m_Blocks.size(); }
    size_t measureCount() const { return m_Measures.size(); }

private:
    struct BlockKey {
        int pixelSize;
        uint8_t r, g, b;
        bool bold, richText, bestFit;
        float lineSpacing, tagSizeScale, horizontalAlign;
        int wrapWidth, fitHeight;
        bool operator==(const BlockKey&) const = default;
    };
    struct BlockEntry {
        std::string text;
        BlockKey key;
        TextBlock block;
        uint64_t used = 0;
    };
    struct MeasureEntry {
        std::string text;
        int size = 0;
        engine::Vector2 result;
        uint64_t used = 0;
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        uint64_t used = 0;
    };
    struct Piece {
        size_t run;
        size_t begin, end;  // bytes of the run's text
        int x = 0, width = 0;
    };
    struct Line {
        size_t firstPiece = 0, pieceCount = 0;
        int width = 0, ascent = 0, height = 0;
    };

    TTF_Font* Font(float size, bool bold);
    static int PixelSize(float size);
    // The line being filled while laying out.
    struct Cursor {
        Line line;
        int x = 0;
        int wrapWidth = 0;
        int baseSize = 0;
    };
    // Lays m_Runs out in lines.
    void Layout(int wrapWidth, float lineSpacing, int baseSize);
    void PlaceSprite(size_t run, Cursor& at);
    void PlaceText(size_t run, Cursor& at);
    void EndLine(Cursor& at);
    int WidthOf(TTF_Font* font, const std::string& text, size_t begin, size_t end);
    static void Grow(Line& line, TTF_Font* font);
    void Render(const TextRequest& request, BlockEntry& entry);
    // The request's pixel size, shrunk to fit when it asks for a best fit.
    int FittedSize(const TextRequest& request);
    // Draws the laid-out lines into a surface of the block's size.
    void DrawLines(SDL_Surface* surface, float align);
    bool Fits(const TextRequest& request, int pixelSize);
    int BlockWidth() const;
    int BlockHeight() const;

    SDL_Renderer* m_Renderer;
    std::string m_RegularFile;
    std::string m_BoldFile;
    bool m_MeasurerInstalled = false;
    uint64_t m_Generation = 1;
    std::unordered_map<uint64_t, BlockEntry> m_Blocks;
    std::unordered_map<uint64_t, MeasureEntry> m_Measures;
    std::map<int, FontEntry> m_Fonts;  // pixel size * 2 + bold

    // Work space of one layout (used on a cache miss only).
    std::vector<TextRun> m_Runs;
    std::vector<Piece> m_Pieces;
    std::vector<Line> m_Lines;
    std::vector<int> m_LineTops;
    std::string m_Scratch;
};

}  // namespace frontend
