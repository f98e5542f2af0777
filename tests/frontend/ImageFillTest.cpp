// The part of a Filled image that shows: linear fills from either side, radial fans whose area
// follows the turn, from the origin the image names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/ImageFill.h"

using engine::Vector2;
using Method = engine::Image::FillMethod;
using frontend::ImageFill;

namespace {

// Area of the fan from the first point (the shoelace formula over the polygon's outline).
float FanArea(const std::vector<Vector2>& p) {
    // The sum runs in double because the pie tests add hundreds of small terms, and float rounding
    // could then eat into the 1e-3 and 1e-4 tolerances.
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo pairs the last point with the first, which closes the outline. For the unit
        // square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, so twice the area is 2.
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sign of the sum depends on the winding. Dropping it lets clockwise and anticlockwise
    // fans be held against the same positive area.
    return static_cast<float>(std::fabs(twice) * 0.5);
}

bool Inside(const std::vector<Vector2>& fan, Vector2 q) {
    // A point is in a fan from its centre when one of the fan's triangles holds it.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Triangle i is made of points 0, i and i + 1. With fewer than three points the loop never
    // runs, so an empty fan holds nothing.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = cross(fan[0], fan[i], q), d2 = cross(fan[i], fan[i + 1], q), d3 = cross(fan[i + 1], fan[0], q);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // A zero counts for either side, so a point on an edge is held. The quarter-turn cases
        // need that: (0.25, 0.25) lies on the line from the centre to the corner (0, 0), which two
        // triangles may share.
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Method method;
    // What the number means depends on the method: 0 is the left for Horizontal but the bottom for
    // Radial360 and the bottom-left corner for Radial90.
    int origin;
    bool clockwise;
    float amount;
    // Measured in the unit square, so a whole fill has area 1.
    float area;
    Vector2 shown;   // a point that must show
    Vector2 hidden;  // and one that must not
};

class FillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillCases, ShowsTheRightPart) {
    const FillCase& c = GetParam();
    std::vector<Vector2> fan;
    ImageFill::Polygon(c.method, c.origin, c.clockwise, c.amount, fan);
    // The test stops here on a polygon without area, for which the hidden point would pass for the
    // wrong reason.
    ASSERT_GE(fan.size(), 3u);
    EXPECT_NEAR(FanArea(fan), c.area, 1e-4);
    EXPECT_TRUE(Inside(fan, c.shown));
    EXPECT_FALSE(Inside(fan, c.hidden));
    // The points are fractions of the image's rectangle. The bounds are exact, with no tolerance,
    // so a rim point computed a hair outside the square fails.
    for (const Vector2& p : fan) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.0f);
    }
}

// Take Radial360EighthFromTop: 45 degrees clockwise from (0.5, 1) reaches the corner (1, 1), a
// triangle of 0.5 * 0.5 / 2 = 0.125. The hidden point mirrors the shown one across the starting
// line, so a wrong direction fails. A whole fill hides nothing inside the square, so its hidden
// point lies outside.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillCases,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Method::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalFromRight", Method::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"VerticalFromTop", Method::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // From the bottom, a clockwise quarter turn sweeps toward the left.
        FillCase{"Radial360QuarterClockwise", Method::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        FillCase{"Radial360QuarterAnticlockwise", Method::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f},
                 {0.25f, 0.25f}},
        FillCase{"Radial360EighthFromTop", Method::Radial360, 2, true, 0.125f, 0.125f, {0.6f, 0.9f}, {0.4f, 0.9f}},
        FillCase{"Radial360ThreeQuartersFromLeft", Method::Radial360, 3, true, 0.75f, 0.75f, {0.9f, 0.9f},
                 {0.1f, 0.1f}},
        FillCase{"Radial360Whole", Method::Radial360, 1, true, 1.0f, 1.0f, {0.05f, 0.95f}, {2.0f, 2.0f}},
        FillCase{"Radial180HalfFromBottom", Method::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        FillCase{"Radial180WholeFromLeft", Method::Radial180, 1, false, 1.0f, 1.0f, {0.9f, 0.1f}, {1.5f, 0.5f}},
        FillCase{"Radial90HalfFromBottomLeft", Method::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial90HalfFromTopRight", Method::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, NothingShowsForNoAmount) {
    // The list starts with a point in it, so the test also shows that Polygon empties what the
    // caller passes in.
    std::vector<Vector2> fan{{1, 1}};
    // NaN is false in every ordered comparison, so a plain test for amount <= 0 would let it
    // through.
    for (float amount : {0.0f, -1.0f, std::nanf("")}) {
        ImageFill::Polygon(Method::Radial360, 0, true, amount, fan);
        EXPECT_TRUE(fan.empty()) << amount;
        ImageFill::Pie(0, true, amount, 32, fan);
        EXPECT_TRUE(fan.empty()) << amount;
    }
}

TEST(ImageFill, AmountAboveOneShowsAll) {
    std::vector<Vector2> fan;
    ImageFill::Polygon(Method::Radial360, 0, true, 7.0f, fan);
    EXPECT_NEAR(FanArea(fan), 1.0f, 1e-4);
}

TEST(ImageFill, PieFollowsTheEllipse) {
    std::vector<Vector2> fan;
    // The ellipse has half axes of 0.5, so its area is pi * 0.25, about 0.785. Straight chords
    // fall slightly short of the curve, which the wider tolerance of 1e-3 allows for.
    ImageFill::Pie(0, true, 1.0f, 256, fan);
    EXPECT_NEAR(FanArea(fan), 3.14159265f * 0.25f, 1e-3) << "the inscribed ellipse";
    ImageFill::Pie(0, true, 0.5f, 256, fan);
    EXPECT_NEAR(FanArea(fan), 3.14159265f * 0.125f, 1e-3);
    EXPECT_TRUE(Inside(fan, {0.3f, 0.5f})) << "half a turn clockwise from the bottom covers the left";
    EXPECT_FALSE(Inside(fan, {0.7f, 0.5f}));
}

}  // namespace
