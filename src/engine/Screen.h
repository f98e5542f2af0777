#pragma once
// The screen (or window) the game draws to: size in pixels and density. Headless runs and tests
// set it; the window front end keeps it up to date when the window is resized.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 96.0f;

    static int width();
    static int height();
    // Dots per inch; 0 when unknown.
    static float dpi();

    // Sizes below 1 are taken as 1. A dpi that is not a positive number reads as unknown (0).
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);

    static void ResetForTests();
};

}  // namespace engine
