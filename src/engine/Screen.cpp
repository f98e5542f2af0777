/*
 * Holds the screen size and density in one function-local static; the setters clean values before
 * storing them.
 */
#include "engine/Screen.h"

#include <cmath>

namespace engine {
namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetResolution(int width, int height) {
    State().width = width < 1 ? 1 : width;
    State().height = height < 1 ? 1 : height;
}

// The finite test keeps out infinity, which the comparison alone would let through.
void Screen::SetDpi(float dpi) { State().dpi = (std::isfinite(dpi) && dpi > 0.0f) ? dpi : 0.0f; }

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace engine
