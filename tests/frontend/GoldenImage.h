#pragma once
// Window captures and their comparison with the stored golden images.
//
// A golden image is tests/frontend/golden/<name>.bmp. A mismatch writes the actual image beside the
// test binary and says how many pixels differ; SKIRMISH_UPDATE_GOLDEN=1 writes the golden images
// anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

namespace golden {

struct Rgb {
    int r, g, b;
};

class Capture {
public:
    explicit Capture(SDL_Surface* s) : m_Surface(s) {}
    ~Capture() {
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    SDL_Surface* get() const { return m_Surface; }
    // The pixel at x, y counted from the bottom-left, as the engine counts.
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + (m_Surface->h - 1 - y) * m_Surface->pitch;
        const Uint8* p = row + x * 3;
        return {p[0], p[1], p[2]};
    }
    size_t CountDifferences(const Capture& other) const {
        size_t n = 0;
        for (int y = 0; y < m_Surface->h; ++y)
            for (int x = 0; x < m_Surface->w; ++x) {
                Rgb a = At(x, y), b = other.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++n;
            }
        return n;
    }

private:
    SDL_Surface* m_Surface;
};

inline void ExpectMatchesGolden(const Capture& actual, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(SKIRMISH_SOURCE_DIR) / "tests/frontend/golden" / (name + ".bmp");
    if (const char* update = std::getenv("SKIRMISH_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_EQ(SDL_SaveBMP(actual.get(), golden.c_str()), 0) << SDL_GetError();
        return;
    }
    const std::filesystem::path written = std::filesystem::current_path() / ("frontend-" + name + "-actual.bmp");
    SDL_Surface* loaded = SDL_LoadBMP(golden.c_str());
    if (!loaded) {
        SDL_SaveBMP(actual.get(), written.c_str());
        FAIL() << "no golden image " << golden << " (actual image: " << written
               << "); run with SKIRMISH_UPDATE_GOLDEN=1 to write it";
    }
    Capture expected(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0));
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(expected.get());
    ASSERT_EQ(expected.get()->w, actual.get()->w);
    ASSERT_EQ(expected.get()->h, actual.get()->h);
    const size_t differing = actual.CountDifferences(expected);
    if (differing != 0) {
        SDL_SaveBMP(actual.get(), written.c_str());
        ADD_FAILURE() << differing << " pixels differ from " << golden << "; actual image: " << written;
    }
}

}  // namespace golden
