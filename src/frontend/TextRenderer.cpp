/*
 * Lays out rich text with SDL_ttf, draws it into textures and caches the results. Block and
 * Measure look for a cached entry by hash; on a miss RichText splits the text into m_Runs and
 * Layout breaks those into pieces and lines, which Block's path then paints with DrawLines. Runs,
 * pieces, lines and the scratch string are shared working members that the next text overwrites,
 * so parsing, layout and drawing of one text must follow each other directly. Sweep drops idle
 * entries and starts a new generation.
 */
#include "frontend/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "frontend/Painter2D.h"

namespace frontend {
namespace {

// Limits each side of a block's texture; what lies beyond is cut off.
constexpr int kMaxBlockSide = 8192;
constexpr uint64_t kFontIdleSweeps = 600;  // about ten seconds of frames

// Mixes in one byte at a time by xor and multiply, wrapping at 64 bits. The hash only picks a
// cache slot: Block and Measure also compare the text and values, so a collision costs a redraw
// and does not show the wrong text.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        // The length marks off the text from the fields hashed after it.
        Int(static_cast<int64_t>(s.size()));
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Int(std::bit_cast<uint32_t>(v)); }
};

// Loads the font for real, since a file can exist and still not be a usable font.
bool CanOpen(const std::string& file) {
    if (file.empty()) return false;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 16);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : m_Renderer(renderer) {
    m_RegularFile = engine::Settings::GetString("font_file", kDefaultFontFile);
    m_BoldFile = engine::Settings::GetString("font_bold_file", kDefaultBoldFontFile);
    if (!CanOpen(m_RegularFile)) {
        engine::Log::Warning("Text: no font at \"" + m_RegularFile + "\" (" + TTF_GetError() +
                             "); texts are not drawn. Install fonts-dejavu-core or set font_file.");
        m_RegularFile.clear();
    }
    // Without a bold file, Font thickens the regular one instead.
    if (!CanOpen(m_BoldFile)) m_BoldFile.clear();
}

TextRenderer::~TextRenderer() {
    // The measurer calls into this object, so it must not outlive it. The renderer and SDL_ttf
    // have to be alive still when the textures and fonts are freed below.
    if (m_MeasurerInstalled) engine::Text::SetMeasurer(nullptr);
    for (auto& [hash, entry] : m_Blocks)
        if (entry.block.texture) SDL_DestroyTexture(entry.block.texture);
    for (auto& [key, entry] : m_Fonts)
        if (entry.font) TTF_CloseFont(entry.font);
}

void TextRenderer::InstallMeasurer() {
    if (!ready()) return;
    // The callback keeps a bare pointer to this object, which therefore must stay at its address
    // while installed. Its second string is ignored.
    engine::Text::SetMeasurer(
        [this](const std::string& text, const std::string&, int fontSize) { return Measure(text, fontSize); });
    m_MeasurerInstalled = true;
}

int TextRenderer::PixelSize(float size) {
    // Written as a negated test so that NaN gives 1 too. The cap below comes before the rounding,
    // so an infinite size cannot overflow the int.
    if (!(size >= 1.0f)) return 1;
    return static_cast<int>(std::lround(std::min(size, static_cast<float>(kMaxPixelSize))));
}

TTF_Font* TextRenderer::Font(float size, bool bold) {
    const int px = PixelSize(size);
    // Size and weight share one key: 16 pixels is 32 for regular and 33 for bold.
    FontEntry& entry = m_Fonts[px * 2 + (bold ? 1 : 0)];
    entry.used = m_Generation;
    if (entry.font) return entry.font;
    const bool ownBold = bold && !m_BoldFile.empty();
    entry.font = TTF_OpenFont((ownBold ? m_BoldFile : m_RegularFile).c_str(), px);
    // The style belongs to this entry's own handle, so regular text of the same size is not
    // affected.
    if (entry.font && bold && !ownBold) TTF_SetFontStyle(entry.font, TTF_STYLE_BOLD);
    return entry.font;
}

// ---------------------------------------------------------------------------------------------
// Layout

int TextRenderer::WidthOf(TTF_Font* font, const std::string& text, size_t begin, size_t end) {
    if (!font || begin >= end) return 0;
    // SDL_ttf wants a terminated string, so the range is copied out of the run.
    m_Scratch.assign(text, begin, end - begin);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, m_Scratch.c_str(), &w, &h);
    return w;
}

// A line takes the largest ascent and line skip of its fonts, which gives mixed sizes room on one
// baseline.
void TextRenderer::Grow(Line& line, TTF_Font* font) {
    if (!font) return;
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.height = std::max(line.height, TTF_FontLineSkip(font));
}

void TextRenderer::EndLine(Cursor& at) {
    // Gives two line breaks in a row a visible gap.
    if (at.line.height == 0) Grow(at.line, Font(static_cast<float>(at.baseSize), false));  // an empty line
    at.line.pieceCount = m_Pieces.size() - at.line.firstPiece;
    m_Lines.push_back(at.line);
    at.line = Line{};
    // The line has content once m_Pieces grows past this index; the wrapping tests rely on that.
    at.line.firstPiece = m_Pieces.size();
    at.x = 0;
}

void TextRenderer::PlaceSprite(size_t r, Cursor& at) {
    const TextRun& run = m_Runs[r];
    // A square of 0.8 of the run's pixel size, so 16 for a size of 20, and at least 1.
    const int side = std::max(1, static_cast<int>(std::lround(static_cast<float>(PixelSize(run.size)) * 0.8f)));
    const bool lineHasContent = m_Pieces.size() > at.line.firstPiece;
    if (at.wrapWidth > 0 && lineHasContent && at.x + side > at.wrapWidth) EndLine(at);
    m_Pieces.push_back({r, 0, 0, at.x, side});
    at.x += side;
    at.line.width = at.x;
    // A line with only a sprite gets the height of a text line of that size.
    Grow(at.line, Font(run.size, run.bold));
}

// Words (with the spaces after them) go on the line while they fit; a line break ends it.
void TextRenderer::PlaceText(size_t r, Cursor& at) {
    const TextRun& run = m_Runs[r];
    TTF_Font* f = Font(run.size, run.bold);
    const std::string& text = run.text;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            EndLine(at);
            ++pos;
            continue;
        }
        size_t wordEnd = pos;
        while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
        size_t tokenEnd = wordEnd;
        while (tokenEnd < text.size() && text[tokenEnd] == ' ') ++tokenEnd;
        const bool lineHasContent = m_Pieces.size() > at.line.firstPiece;
        // The word is tested without its spaces, so those may hang over the edge. A word too wide
        // for a whole line is placed anyway and sticks out, which makes Fits fail.
        if (at.wrapWidth > 0 && lineHasContent && wordEnd > pos && at.x + WidthOf(f, text, pos, wordEnd) > at.wrapWidth)
            EndLine(at);
        // After a wrap or a line break firstPiece lies past the last piece, so the test fails and
        // a new piece starts.
        if (m_Pieces.size() > at.line.firstPiece && m_Pieces.back().run == r && m_Pieces.back().end == pos)
            m_Pieces.back().end = tokenEnd;  // the same run goes on: one piece
        else
            m_Pieces.push_back({r, pos, tokenEnd, at.x, 0});
        Piece& piece = m_Pieces.back();
        // The whole piece is measured again, because kerning can make it differ from the sum of
        // its words.
        piece.width = WidthOf(f, text, piece.begin, tokenEnd);
        if (wordEnd > pos) at.line.width = piece.x + WidthOf(f, text, piece.begin, wordEnd);  // trailing spaces left out
        at.x = piece.x + piece.width;
        Grow(at.line, f);
        pos = tokenEnd;
    }
}

// Works on the m_Runs of the latest parse; a wrapWidth of 0 or less turns wrapping off.
void TextRenderer::Layout(int wrapWidth, float lineSpacing, int baseSize) {
    m_Pieces.clear();
    m_Lines.clear();
    m_LineTops.clear();
    Cursor at;
    at.wrapWidth = wrapWidth;
    at.baseSize = baseSize;
    for (size_t r = 0; r < m_Runs.size(); ++r) {
        if (m_Runs[r].sprite)
            PlaceSprite(r, at);
        else
            PlaceText(r, at);
    }
    // Closes the last line even when there were no runs, so a layout has at least one line.
    EndLine(at);

    int top = 0;
    const float spacing = std::isfinite(lineSpacing) && lineSpacing > 0.0f ? lineSpacing : 1.0f;
    for (const Line& l : m_Lines) {
        m_LineTops.push_back(top);
        // Spacing moves the tops but not the heights: two lines of 20 with spacing 1.5 start at 0
        // and 30, and BlockHeight gives 30 + 20 = 50.
        top += static_cast<int>(std::lround(static_cast<float>(l.height) * spacing));
    }
}

int TextRenderer::BlockWidth() const {
    int w = 0;
    for (const Line& l : m_Lines) w = std::max(w, l.width);
    return w;
}

int TextRenderer::BlockHeight() const {
    if (m_Lines.empty()) return 0;
    return m_LineTops.back() + m_Lines.back().height;
}

// ---------------------------------------------------------------------------------------------
// Blocks

namespace {
// Alpha is fixed at 1 and is missing from the cache key too, so a text that only fades keeps its
// block. Tag sizes follow the size tried: with a tagSizeScale of 2, a wanted size of 40 and a
// trial of 20, the scale is 2 * 20 / 40 = 1.
TextLook LookOf(const TextRequest& request, int pixelSize) {
    TextLook look;
    look.color = engine::Color(request.color.r, request.color.g, request.color.b, 1.0f);
    look.bold = request.bold;
    look.size = static_cast<float>(pixelSize);
    // Tag sizes shrink with the text when it is fitted.
    look.tagSizeScale = request.tagSizeScale * static_cast<float>(pixelSize) / static_cast<float>(std::max(1, request.pixelSize));
    return look;
}
}  // namespace

// Leaves the runs and layout of this trial in the members. A limit of 0 or less does not count.
bool TextRenderer::Fits(const TextRequest& request, int pixelSize) {
    RichText::Parse(request.text, LookOf(request, pixelSize), request.richText, m_Runs);
    Layout(request.wrapWidth, request.lineSpacing, pixelSize);
    return (request.wrapWidth <= 0 || BlockWidth() <= request.wrapWidth) &&
           (request.fitHeight <= 0 || BlockHeight() <= request.fitHeight);
}

int TextRenderer::FittedSize(const TextRequest& request) {
    const int px = PixelSize(static_cast<float>(request.pixelSize));
    if (!request.bestFit || Fits(request, px)) return px;
    // Halving the range assumes that smaller sizes fit when a larger one does. From 40, with 25
    // the largest that fits, it tries 20, 30, 25, 27 and 26 and returns 25.
    int lo = 1, hi = px - 1, best = 1;  // the largest size that fits, or 1
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(request, mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void TextRenderer::DrawLines(SDL_Surface* surface, float align) {
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        // Shares out the free width: a line of 60 on a surface of 100 starts at 20 for an align of
        // 0.5.
        const int lineX = static_cast<int>(std::floor(static_cast<float>(surface->w - line.width) * align));
        const int top = m_LineTops[i];
        for (size_t k = line.firstPiece; k < line.firstPiece + line.pieceCount; ++k) {
            const Piece& piece = m_Pieces[k];
            const TextRun& run = m_Runs[piece.run];
            const SDL_Color c = Painter2D::ToSdl(run.color);
            if (run.sprite) {
                // The mark stands on the baseline, which is line.ascent below the top.
                SDL_Rect mark{lineX + piece.x, top + line.ascent - piece.width, piece.width, piece.width};
                SDL_FillRect(surface, &mark, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
                continue;
            }
            TTF_Font* f = Font(run.size, run.bold);
            if (!f || piece.begin >= piece.end) continue;
            m_Scratch.assign(run.text, piece.begin, piece.end - piece.begin);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, m_Scratch.c_str(), c);
            if (!glyphs) continue;
            // Pieces do not overlap: a copy keeps the glyphs' own alpha.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Lines up the baselines: in a line with ascent 30, a font with ascent 12 starts 18
            // lower.
            SDL_Rect at{lineX + piece.x, top + line.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            SDL_FreeSurface(glyphs);
        }
    }
}

void TextRenderer::Render(const TextRequest& request, BlockEntry& entry) {
    // Forgets the old texture without freeing it; Block has done that by now. An early return
    // leaves the entry with no texture.
    entry.block = TextBlock{};
    const int px = FittedSize(request);
    // Done again because the last size FittedSize tried may be one that did not fit.
    RichText::Parse(request.text, LookOf(request, px), request.richText, m_Runs);
    Layout(request.wrapWidth, request.lineSpacing, px);
    const int w = std::min(BlockWidth(), kMaxBlockSide), h = std::min(BlockHeight(), kMaxBlockSide);
    if (w <= 0 || h <= 0) return;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0);
    DrawLines(surface, std::clamp(request.horizontalAlign, 0.0f, 1.0f));
    entry.block.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    if (!entry.block.texture) return;
    SDL_SetTextureBlendMode(entry.block.texture, SDL_BLENDMODE_BLEND);
    entry.block.width = w;
    entry.block.height = h;
}

const TextBlock* TextRenderer::Block(const TextRequest& request) {
    if (!ready() || request.text.empty()) return nullptr;
    const SDL_Color c = Painter2D::ToSdl(request.color);
    // Values that cannot change the picture are evened out so that such requests share a block: a
    // negative wrapWidth becomes 0, and fitHeight counts only with bestFit.
    const BlockKey key{PixelSize(static_cast<float>(request.pixelSize)),
                       c.r,
                       c.g,
                       c.b,
                       request.bold,
                       request.richText,
                       request.bestFit,
                       request.lineSpacing,
                       request.tagSizeScale,
                       request.horizontalAlign,
                       std::max(0, request.wrapWidth),
                       request.bestFit ? request.fitHeight : 0};
    Hasher h;
    h.Text(request.text);
    // Reads three bytes from r onwards, which relies on r, g and b lying side by side in the key.
    h.Bytes(&key.r, 3);
    for (int v : {key.pixelSize, key.wrapWidth, key.fitHeight, int(key.bold), int(key.richText), int(key.bestFit)}) h.Int(v);
    for (float v : {key.lineSpacing, key.tagSizeScale, key.horizontalAlign}) h.Float(v);

    auto [it, inserted] = m_Blocks.try_emplace(h.h);
    BlockEntry& entry = it->second;
    entry.used = m_Generation;
    if (inserted || entry.key != key || entry.text != request.text) {
        // New, or another text under the same hash: it takes the slot.
        if (entry.block.texture) SDL_DestroyTexture(entry.block.texture);
        entry.text.assign(request.text);
        entry.key = key;
        Render(request, entry);
    }
    // A block without a texture stays cached as well, so it is not rendered again while it is in
    // use. Sweep, or another text with the same hash, can free the texture behind this pointer.
    return entry.block.texture ? &entry.block : nullptr;
}

engine::Vector2 TextRenderer::Measure(const std::string& text, int fontSize) {
    if (!ready() || fontSize <= 0 || text.empty()) return {0, 0};
    Hasher h;
    h.Text(text);
    h.Int(fontSize);
    auto [it, inserted] = m_Measures.try_emplace(h.h);
    MeasureEntry& entry = it->second;
    entry.used = m_Generation;
    if (inserted || entry.size != fontSize || entry.text != text) {
        entry.text = text;
        entry.size = fontSize;
        TextLook look;
        look.size = static_cast<float>(fontSize);
        // Tags are read here as well, so their letters do not add to the width.
        RichText::Parse(text, look, true, m_Runs);
        Layout(0, 1.0f, PixelSize(static_cast<float>(fontSize)));
        entry.result = {static_cast<float>(BlockWidth()), static_cast<float>(BlockHeight())};
    }
    return entry.result;
}

// Drops blocks and measures not asked for since the last call, so it belongs after a frame's texts
// are drawn.
void TextRenderer::Sweep() {
    std::erase_if(m_Blocks, [this](auto& item) {
        if (item.second.used == m_Generation) return false;
        if (item.second.block.texture) SDL_DestroyTexture(item.second.block.texture);
        return true;
    });
    std::erase_if(m_Measures, [this](const auto& item) { return item.second.used != m_Generation; });
    std::erase_if(m_Fonts, [this](auto& item) {
        // Fonts last longer than blocks: one last used in generation 100 is kept through 699 and
        // closed at 700.
        if (item.second.used + kFontIdleSweeps > m_Generation) return false;
        if (item.second.font) TTF_CloseFont(item.second.font);
        return true;
    });
    // Comes last, since the tests above compare with the generation just finished.
    ++m_Generation;
}

}  // namespace frontend
