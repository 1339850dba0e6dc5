/*
 * Tests RasterSurface's pixel rules by drawing on small surfaces and comparing the result with
 * expected pictures, with sets of pixel positions, or with the same drawing on another surface.
 * The cases cover colour storage, size limits, swapPixels, outlined and filled boxes, printed
 * text, circle rings of every radius and of fractional centres and radii, clipping at the edges
 * and for NaN, infinite or huge coordinates, Cls and Refresh. The helper picture turns a surface
 * into text rows to match what lines builds, inked collects the pixels that differ from kWhite's
 * value, and floodFill checks that a ring is one connected piece that closes around its centre.
 */
#include "drawing/raster_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "itemstack/runtime_error.h"

namespace drawonme {

// The surface is the one image a window shows: a copy would be an image nobody repaints.
static_assert(!std::is_copy_constructible_v<RasterSurface> &&
              !std::is_copy_assignable_v<RasterSurface>);

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The largest finite float, used as box corners that lie far outside any surface yet are not
// infinite.
constexpr float kHuge = std::numeric_limits<float>::max();
constexpr Colour kRed = RGB(255, 0, 0);

// The surface as text, one line per row: '.' background, '#' foreground, 'r' red, '?' any
// other value. A failing comparison then shows the picture.
std::string picture(const RasterSurface& surface) {
    std::string text;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            // Reads one stored pixel value at column x and row y.
            const std::uint32_t value = surface.pixel(x, y);
            text += value == RasterSurface::pixelOf(kWhite)   ? '.'
                    : value == RasterSurface::pixelOf(kBlack) ? '#'
                    : value == RasterSurface::pixelOf(kRed)   ? 'r'
                                                              : '?';
        }
        // A newline after every row, the same layout that lines builds, so an expected picture
        // compares equal as one string.
        text += '\n';
    }
    return text;
}

// Turns rows written as separate strings into the text that picture produces.
std::string lines(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

using Pixel = std::pair<int, int>;

// Every pixel whose value differs from kWhite's, as (x, y) pairs. Being a set, the result compares
// equal whatever order the pixels were drawn in.
std::set<Pixel> inked(const RasterSurface& surface) {
    std::set<Pixel> pixels;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (surface.pixel(x, y) != RasterSurface::pixelOf(kWhite)) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// The pixels of the side x side square that a fill from `start` reaches: through the ring's
// pixels by 8-connected steps (onRing), or through the other pixels by 4-connected steps.
std::set<Pixel> floodFill(const std::set<Pixel>& ring, int side, Pixel start, bool onRing) {
    // start counts as reached even when it is not of the kind being filled. The callers pass a
    // ring pixel or the centre, and the centre is off every ring of radius 1 or more.
    std::set<Pixel> reached = {start};
    std::vector<Pixel> pending = {start};
    while (!pending.empty()) {
        const Pixel at = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Skips the pixel itself, and skips the four diagonal steps when filling off the
                // ring. A 4-connected fill of the inside therefore cannot slip between two ring
                // pixels that touch only at a corner, such as (4, 2) and (3, 3) in kRadius3.
                if ((!onRing && dx != 0 && dy != 0) || (dx == 0 && dy == 0)) {
                    continue;
                }
                const Pixel next{at.first + dx, at.second + dy};
                // A neighbour is taken only if it lies inside the square, is on the ring exactly
                // when onRing is set, and is new. insert's second member is false when the pixel
                // was already reached, which keeps the loop from visiting any pixel twice.
                if (next.first < 0 || next.first >= side || next.second < 0 ||
                    next.second >= side || ring.contains(next) != onRing ||
                    !reached.insert(next).second) {
                    continue;
                }
                pending.push_back(next);
            }
        }
    }
    return reached;
}

TEST(RasterSurfaceColours, StoresColoursAs0xFFRRGGBB) {
    // The top byte is 0xFF, followed by red, green and blue, one byte each.
    EXPECT_EQ(RasterSurface::pixelOf(RGB(0x12, 0x34, 0x56)), 0xFF123456U);
    EXPECT_EQ(RasterSurface::pixelOf(kRed), 0xFFFF0000U);

    // The third argument is the foreground and the fourth the background, so this surface draws in
    // blue on RGB(10, 20, 30), which is stored as 0xFF0A141E.
    RasterSurface surface(3, 2, RGB(0, 0, 255), RGB(10, 20, 30));
    EXPECT_EQ(surface.pixel(2, 1), 0xFF0A141EU) << "starts cleared to the background";
    surface.Line(0, 0, 2, 1, LineShape::Box);
    // The box from (0, 0) to (2, 1) covers all six pixels, because both of its rows are edges. The
    // radius 0 circle then overwrites only (1, 1), in green.
    surface.Circle(1, 1, 0, RGB(0, 255, 0));
    EXPECT_EQ(surface.pixel(0, 0), 0xFF0000FFU) << "boxes in the foreground colour";
    EXPECT_EQ(surface.pixel(1, 1), 0xFF00FF00U) << "circles in the colour given";
}

TEST(RasterSurfaceSize, RejectsSidesOutsideItsRange) {
    // A side of zero, a negative side, or a side one past kMaxSide must each throw.
    for (const auto& [width, height] :
         std::vector<Pixel>{{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {RasterSurface::kMaxSide + 1, 1}}) {
        EXPECT_THROW(RasterSurface(width, height), RuntimeError) << width << " x " << height;
    }
    // 641 by 481 is accepted. ScaleWidth and ScaleHeight report the sides as floats, and the pixel
    // span holds width times height values.
    const RasterSurface surface(641, 481);
    EXPECT_EQ(surface.ScaleWidth(), 641.0F);
    EXPECT_EQ(surface.ScaleHeight(), 481.0F);
    EXPECT_EQ(surface.pixels().size(), 641U * 481U);
}

// A picture drawn aside is shown whole by exchanging it: the surfaces trade pixels and keep
// their refresh handlers; surfaces of different sizes cannot trade.
TEST(RasterSurfaceSize, SwapPixelsExchangesThePicturesOfSurfacesOfOneSize) {
    RasterSurface shown(7, 5);
    int refreshes = 0;
    // Only shown has a handler, so the count below tells whether the handler stayed with shown
    // after the swap.
    shown.setRefreshHandler([&refreshes] { ++refreshes; });
    RasterSurface aside(7, 5);
    aside.Line(1, 1, 4, 3, LineShape::Box);
    const std::vector<std::uint32_t> drawn(aside.pixels().begin(), aside.pixels().end());
    const std::vector<std::uint32_t> blank(shown.pixels().begin(), shown.pixels().end());
    shown.swapPixels(aside);
    EXPECT_EQ(std::vector<std::uint32_t>(shown.pixels().begin(), shown.pixels().end()), drawn);
    EXPECT_EQ(std::vector<std::uint32_t>(aside.pixels().begin(), aside.pixels().end()), blank);
    shown.Refresh();
    aside.Refresh();
    // One refresh counted: shown kept its handler, and aside did not receive it in the swap.
    EXPECT_EQ(refreshes, 1);
    RasterSurface wider(8, 5);
    // An 8 by 5 surface cannot trade pixels with a 7 by 5 one. The next check shows that the
    // refused swap left shown's picture unchanged.
    EXPECT_THROW(shown.swapPixels(wider), RuntimeError);
    EXPECT_EQ(std::vector<std::uint32_t>(shown.pixels().begin(), shown.pixels().end()), drawn);
}

struct BoxCase {
    const char* name;
    float x1, y1, x2, y2;
    std::string expected;
};

TEST(RasterSurfaceBox, CoversTheOutlineFromCornerPixelToCornerPixel) {
    const std::string outline = lines({
        "..........",
        "..#####...",
        "..#...#...",
        "..#...#...",
        "..#####...",
        "..........",
    });
    // Each corner is floored to the pixel it lies in, and the corners may come in any order. For
    // example, 2.99, 1.5, 6.999 and 4.01 floor to 2, 1, 6 and 4, which is the first case's
    // outline. In the negative case, -0.25 and -0.5 floor to -1, so that case's left column and
    // top row lie off the surface, leaving only column 3 over rows 0 to 2 and row 2 over columns 0
    // to 3.
    const BoxCase cases[] = {
        {"integer corners", 2, 1, 6, 4, outline},
        {"corners swapped", 6, 4, 2, 1, outline},
        {"other diagonal", 2, 4, 6, 1, outline},
        {"coordinates fall in the pixel they lie in", 2.99F, 1.5F, 6.999F, 4.01F, outline},
        {"one pixel", 3.2F, 2.7F, 3.9F, 2,
         lines(
             {"..........", "..........", "...#......", "..........", "..........", ".........."})},
        {"horizontal line", 1, 3, 8, 3,
         lines(
             {"..........", "..........", "..........", ".########.", "..........", ".........."})},
        {"vertical line", 4, 1, 4, 4,
         lines(
             {"..........", "....#.....", "....#.....", "....#.....", "....#.....", ".........."})},
        {"two pixels apart has no inside", 2, 1, 3, 2,
         lines(
             {"..........", "..##......", "..##......", "..........", "..........", ".........."})},
        {"a small negative coordinate lies in pixel -1", -0.25F, -0.5F, 3, 2,
         lines(
             {"...#......", "...#......", "####......", "..........", "..........", ".........."})},
        {"the last column and row are drawn", 7, 3, 9, 5,
         lines(
             {"..........", "..........", "..........", ".......###", ".......#.#", ".......###"})},
    };
    for (const BoxCase& box : cases) {
        SCOPED_TRACE(box.name);
        // A fresh 10 by 6 surface for each case, so no case sees another's pixels.
        RasterSurface surface(10, 6);
        surface.Line(box.x1, box.y1, box.x2, box.y2, LineShape::Box);
        EXPECT_EQ(picture(surface), box.expected);
    }
}

// Boxes in a colour of their own, and filled boxes, which cover the whole pixel rectangle of
// their outline and clip like it.
TEST(RasterSurfaceBox, ColouredAndFilledBoxesCoverTheirPixels) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        LineShape shape;
        std::string expected;
    };
    // Filled boxes floor their corners as outlines do. 6.5, 4, 2 and 1.25 give columns 2 to 6 and
    // rows 1 to 4. -3, -2, 2.5 and 1 give columns 0 to 2 and rows 0 to 1 once clipped. Column 10
    // is one past the last column of a 10-wide surface, so the last case draws nothing.
    const Case cases[] = {
        {"a red outline", 2, 1, 6, 4, LineShape::Box,
         lines(
             {"..........", "..rrrrr...", "..r...r...", "..r...r...", "..rrrrr...", ".........."})},
        {"filled, corners swapped", 6.5F, 4, 2, 1.25F, LineShape::FilledBox,
         lines(
             {"..........", "..rrrrr...", "..rrrrr...", "..rrrrr...", "..rrrrr...", ".........."})},
        {"filled past the top-left corner", -3, -2, 2.5F, 1, LineShape::FilledBox,
         lines(
             {"rrr.......", "rrr.......", "..........", "..........", "..........", ".........."})},
        {"filled from infinity to infinity", -kInf, -kInf, kInf, kInf, LineShape::FilledBox,
         lines(
             {"rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrr"})},
        {"filled with a NaN corner", 1, 1, kNaN, 3, LineShape::FilledBox,
         lines(
             {"..........", "..........", "..........", "..........", "..........", ".........."})},
        {"filled wholly outside", 10, 0, 20, 5, LineShape::FilledBox,
         lines(
             {"..........", "..........", "..........", "..........", "..........", ".........."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterSurface surface(10, 6);
        // The colour comes after the shape. Without a colour, as at the end of this test, the box
        // is drawn in the foreground.
        surface.Line(c.x1, c.y1, c.x2, c.y2, c.shape, kRed);
        EXPECT_EQ(picture(surface), c.expected);
    }
    RasterSurface surface(4, 3);
    surface.Line(0, 0, 3, 2, LineShape::FilledBox);
    EXPECT_EQ(picture(surface), lines({"####", "####", "####"})) << "in the foreground colour";
}

// Text in the pixel font: each glyph from its cell's top-left pixel, cells six pixels apart,
// clipped at the image's edges; a character the font lacks shows as a hollow box.
TEST(RasterSurfacePrint, DrawsEachGlyphInItsCell) {
    struct Case {
        const char* name;
        float x, y;
        const char* text;
        std::string expected;
    };
    // Positions are floored, as they are for shapes. In the clipped case, -1.5 becomes -2, so the
    // bottom row of the l (glyph row 6, ".rrr" when drawn at x 0.5) lands on row 4 as "rr",
    // shifted two columns left. The second letter's cell starts six columns after the first, at
    // column 6.
    const Case cases[] = {
        {"two letters", 0.5F, 0, "li",
         lines({".rr.....r....", "..r..........", "..r....rr....", "..r.....r....", "..r.....r....",
                "..r.....r....", ".rrr...rrr...", ".............", "............."})},
        {"clipped on the left and at the top", -2, -1.5F, "l",
         lines({"r............", "r............", "r............", "r............", "rr...........",
                ".............", ".............", ".............", "............."})},
        {"a descender, at the bottom edge", 7, 0, "j",
         lines({"..........r..", ".............", ".........rr..", "..........r..", "..........r..",
                "..........r..", "..........r..", ".......r..r..", "........rr..."})},
        {"a character the font lacks", 0, 1, "~",
         lines({".............", "rrrrr........", "r...r........", "r...r........", "r...r........",
                "r...r........", "r...r........", "rrrrr........", "............."})},
        {"a NaN position", kNaN, 0, "l",
         lines({".............", ".............", ".............", ".............", ".............",
                ".............", ".............", ".............", "............."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 13 columns fit two cells six apart with one column to spare, and the 9 rows hold the j's
        // descender down to the last row.
        RasterSurface surface(13, 9);
        surface.Print(c.x, c.y, c.text, kRed);
        EXPECT_EQ(picture(surface), c.expected);
    }
}

TEST(RasterSurfaceBox, TheRootBoxShowsOnlyItsTopAndLeftEdges) {
    RasterSurface surface(641, 481);
    // The right edge falls in column 641 and the bottom edge in row 481, both just past the last
    // pixel (640 and 480), so only the top row and the left column are drawn.
    surface.Line(0, 0, 641, 481, LineShape::Box);
    std::set<Pixel> expected;
    for (int x = 0; x < 641; ++x) {
        expected.insert({x, 0});
    }
    for (int y = 0; y < 481; ++y) {
        expected.insert({0, y});
    }
    EXPECT_EQ(inked(surface), expected);
}

// The radius 3 ring centred on (5, 5): rows of 3, 2, 2, 2, 2, 2 and 3 pixels, sixteen in all, as
// the test below counts.
const std::string kRadius3 = lines({
    "...........",
    "...........",
    "....###....",
    "...#...#...",
    "..#.....#..",
    "..#.....#..",
    "..#.....#..",
    "...#...#...",
    "....###....",
    "...........",
    "...........",
});

TEST(RasterSurfaceCircle, RadiusThreeIsTheSixteenPixelRing) {
    RasterSurface surface(11, 11);
    surface.Circle(5, 5, 3);
    EXPECT_EQ(picture(surface), kRadius3);
    EXPECT_EQ(inked(surface).size(), 16U);
}

TEST(RasterSurfaceCircle, AFractionalCentreDrawsAroundThePixelItFallsIn) {
    struct Case {
        float x, y;
        int column, row;  // the centre pixel
    };
    // Each centre is floored: 5.999 gives 5, 4.999 gives 4, 4.5 gives 4, and 6.01 and 6.5 both
    // give 6.
    const Case cases[] = {{5.5F, 5.25F, 5, 5},
                          {5.999F, 5.999F, 5, 5},
                          {4.999F, 5, 4, 5},
                          {5, 4.5F, 5, 4},
                          {6.01F, 6.5F, 6, 6}};
    RasterSurface reference(11, 11);
    reference.Circle(5, 5, 3);
    const std::set<Pixel> ring = inked(reference);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre " << c.x << ", " << c.y);
        RasterSurface surface(11, 11);
        surface.Circle(c.x, c.y, 3);
        std::set<Pixel> expected;
        // Moves the reference ring from centre (5, 5) to the expected centre pixel.
        for (const auto& [x, y] : ring) {
            expected.insert({x - 5 + c.column, y - 5 + c.row});
        }
        EXPECT_EQ(inked(surface), expected);
    }
}

TEST(RasterSurfaceCircle, RoundsTheRadiusToTheNearestWholePixelHalvesUp) {
    struct Case {
        float radius;
        float drawnAs;
    };
    // The radius is rounded half up: 2.5 gives 3, 3.49 gives 3, 2.49 gives 2, 0.49 gives 0, and
    // -0.4 also gives 0, drawing the centre pixel instead of nothing.
    const Case cases[] = {{2.5F, 3}, {3.49F, 3}, {2.49F, 2}, {0.49F, 0}, {-0.4F, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        RasterSurface surface(11, 11);
        RasterSurface expected(11, 11);
        surface.Circle(5, 5, c.radius);
        expected.Circle(5, 5, c.drawnAs);
        EXPECT_EQ(picture(surface), picture(expected));
    }
    RasterSurface dot(3, 3);
    dot.Circle(1, 1, 0);
    EXPECT_EQ(picture(dot), lines({"...", ".#.", "..."})) << "radius 0 is the centre pixel";
}

// Whatever the radius, stamped or traced: the ring lies within half a pixel of the true
// circle, has the circle's eight symmetries, is one 8-connected piece, and closes around
// its centre (a 4-connected fill from the centre cannot leak out).
TEST(RasterSurfaceCircle, EveryRadiusDrawsAClosedRingWithinHalfAPixel) {
    constexpr int kSide = 101;
    constexpr int kCentre = 50;
    for (int radius = 1; radius <= 45; ++radius) {
        SCOPED_TRACE(::testing::Message() << "radius " << radius);
        RasterSurface surface(kSide, kSide);
        surface.Circle(kCentre, kCentre, static_cast<float>(radius));
        const std::set<Pixel> ring = inked(surface);
        ASSERT_FALSE(ring.empty());

        for (const auto& [x, y] : ring) {
            const int dx = x - kCentre;
            const int dy = y - kCentre;
            // 1e-9 allows for rounding in hypot when a pixel lies exactly half a pixel from the
            // circle.
            EXPECT_LE(std::abs(std::hypot(dx, dy) - radius), 0.5 + 1e-9) << dx << "," << dy;
            // Checks the mirror in each axis and across the diagonal. Applied to every ring pixel,
            // these three reflections generate all eight symmetries.
            for (const Pixel& image : {Pixel{-dx, dy}, Pixel{dx, -dy}, Pixel{dy, dx}}) {
                EXPECT_TRUE(ring.contains({kCentre + image.first, kCentre + image.second}))
                    << "mirror of " << dx << "," << dy;
            }
        }

        // An 8-connected fill from one ring pixel must reach every other ring pixel and nothing
        // else.
        const std::set<Pixel> reached = floodFill(ring, kSide, *ring.begin(), true);
        EXPECT_EQ(reached, ring) << "one 8-connected piece";
        // A 4-connected fill from the centre through pixels off the ring. If it reaches any pixel
        // at distance radius or more, the ring has a gap. The 101 by 101 square holds the radius
        // 45 ring with room around it.
        for (const auto& [x, y] : floodFill(ring, kSide, {kCentre, kCentre}, false)) {
            ASSERT_LT(std::hypot(x - kCentre, y - kCentre), radius) << "leaks at " << x << "," << y;
        }
    }
}

// A drawing partly off the surface must show exactly the part of it that lies on the
// surface: the same drawing on a larger surface, moved by the margin, seen through a window
// of the small surface's size. Wrapping to the next row or a missing edge shows up here.
TEST(RasterSurfaceClipping, ShowsExactlyThePartOfADrawingThatLiesInside) {
    constexpr int kWidth = 12;
    constexpr int kHeight = 9;
    constexpr int kMargin = 40;
    struct Drawing {
        const char* name;
        std::function<void(DrawingSurface&, float shift)> draw;
    };
    const auto box = [](float x1, float y1, float x2, float y2) {
        return [=](DrawingSurface& s, float shift) {
            s.Line(x1 + shift, y1 + shift, x2 + shift, y2 + shift, LineShape::Box);
        };
    };
    const auto circle = [](float x, float y, float radius) {
        return [=](DrawingSurface& s, float shift) { s.Circle(x + shift, y + shift, radius); };
    };
    const Drawing drawings[] = {
        {"box over the left edge", box(-5, 2, 3, 6)},
        {"box over the right edge", box(8, 2, 20, 6)},
        {"box over the top edge", box(2, -5, 6, 3)},
        {"box over the bottom edge", box(2, 5, 6, 15)},
        {"box over every edge", box(-3, -3, 15, 12)},
        {"box over the top left corner", box(-4, -4, 2, 2)},
        {"box over the bottom right corner", box(10, 7, 30, 30)},
        {"box just outside the left edge", box(-6, 2, -1, 6)},
        {"box just outside the bottom edge", box(2, 9, 6, 12)},
        {"stamped circle over the left edge", circle(1, 4, 3)},
        {"stamped circle over the right edge", circle(11, 4, 3)},
        {"stamped circle over the top edge", circle(6, 0, 3)},
        {"stamped circle over the bottom edge", circle(6, 8.5F, 3)},
        {"stamped circle over a corner", circle(0, 0, 3)},
        {"stamped circle one pixel over the left edge", circle(2, 4, 3)},
        {"stamped circle one pixel over the right edge", circle(9, 4, 3)},
        {"stamped circle one pixel over the top edge", circle(6, 2, 3)},
        {"stamped circle one pixel over the bottom edge", circle(6, 6, 3)},
        {"stamped circle just outside", circle(-4, 4, 3)},
        {"stamped circle as large as the surface", circle(6, 4, 8)},
        {"traced circle around the surface", circle(6, 4, 9)},
        {"traced circle over the bottom right corner", circle(14, 11, 10)},
        {"traced circle crossing the surface", circle(-20, 4, 27)},
    };
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        RasterSurface small(kWidth, kHeight);
        RasterSurface large(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
        // The shift is a whole number, so floor(x + 40) equals floor(x) + 40 for every coordinate
        // used here, and both surfaces draw the same pixels relative to the drawing.
        drawing.draw(small, 0);
        drawing.draw(large, kMargin);
        std::set<Pixel> window;
        // Crops the large surface to the small one's 12 by 9 area, moved back to its origin, for
        // comparison with what the small surface drew.
        for (const auto& [x, y] : inked(large)) {
            if (x >= kMargin && x < kMargin + kWidth && y >= kMargin && y < kMargin + kHeight) {
                window.insert({x - kMargin, y - kMargin});
            }
        }
        EXPECT_EQ(inked(small), window);
    }
}

TEST(RasterSurfaceClipping, NonFiniteAndHugeCoordinatesWriteOnlyWhatLiesInside) {
    struct Case {
        const char* name;
        std::function<void(RasterSurface&)> draw;
        std::string expected;
    };
    const std::string nothing = lines({"......", "......", "......", "......"});
    const auto box = [](float x1, float y1, float x2, float y2) {
        return [=](RasterSurface& s) { s.Line(x1, y1, x2, y2, LineShape::Box); };
    };
    const auto circle = [](float x, float y, float radius) {
        return [=](RasterSurface& s) { s.Circle(x, y, radius); };
    };
    // Infinite corners put the edges at infinity off the surface while the other edges span the
    // whole row or column. With ±kHuge, or with all corners far away, every edge is off and
    // nothing shows. In the far-away case, the top edge on row 1 runs up to column 3, and the
    // right edge in column 3 runs down from row 1. Because 2 - 16777216 is exact in float, the
    // huge ring's top lies in row 2 and looks flat across six columns. A ring of radius 1e9 lies
    // wholly outside, around the surface.
    const Case cases[] = {
        {"box with a NaN corner", box(kNaN, 1, 4, 3), nothing},
        {"box with a NaN far corner", box(1, 1, 4, kNaN), nothing},
        {"box from -inf to +inf across", box(-kInf, 1, kInf, 2),
         lines({"......", "######", "######", "......"})},
        {"box from -inf to +inf down", box(2, -kInf, 4, kInf),
         lines({"..#.#.", "..#.#.", "..#.#.", "..#.#."})},
        {"box around the whole surface", box(-kHuge, -kHuge, kHuge, kHuge), nothing},
        {"box from far away to inside", box(-1e30F, 1, 3, 1e30F),
         lines({"......", "####..", "...#..", "...#.."})},
        {"box entirely far away", box(1e30F, 1e30F, kInf, kInf), nothing},
        {"circle with a NaN centre", circle(kNaN, 2, 3), nothing},
        {"circle with an infinite centre", circle(3, -kInf, 3), nothing},
        {"circle with a NaN radius", circle(3, 2, kNaN), nothing},
        {"circle with an infinite radius", circle(3, 2, kInf), nothing},
        {"circle with a negative radius", circle(3, 2, -3), nothing},
        {"circle with a radius beyond the largest", circle(3, 2, 2.0F * (1 << 30)), nothing},
        {"circle far away", circle(-1e30F, 2, 3), nothing},
        {"circle far away with a huge radius", circle(1e30F, 1e30F, 1e20F), nothing},
        {"circle whose huge ring passes along a row", circle(2, 2 - 16777216.0F, 16777216.0F),
         lines({"......", "......", "######", "......"})},
        {"circle whose huge ring encloses the surface", circle(3, 2, 1e9F), nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 6 by 4, so each expected picture stays small. Every case starts from a blank surface.
        RasterSurface surface(6, 4);
        c.draw(surface);
        EXPECT_EQ(picture(surface), c.expected);
    }
}

TEST(RasterSurfaceCls, ClearsEverythingDrawnToTheBackground) {
    // Black foreground on an RGB(1, 2, 3) background, so that a pixel left by any drawing would
    // differ from the background after Cls.
    RasterSurface surface(20, 10, kBlack, RGB(1, 2, 3));
    surface.Line(-5, -5, 30, 30, LineShape::Box);
    surface.Line(2, 2, 8, 6, LineShape::Box);
    surface.Circle(10, 5, 3, kRed);
    surface.Circle(19, 9, 12);
    surface.Cls();
    for (const std::uint32_t value : surface.pixels()) {
        // Every pixel, including those of the red circle and those of shapes clipped at the edges,
        // must be back to the background's value.
        ASSERT_EQ(value, RasterSurface::pixelOf(RGB(1, 2, 3)));
    }
}

TEST(RasterSurfaceRefresh, CallsTheHandlerOncePerRefresh) {
    RasterSurface surface(4, 4);
    surface.Refresh();  // no handler yet: nothing happens
    int refreshes = 0;
    surface.setRefreshHandler([&] { ++refreshes; });
    surface.Refresh();
    surface.Refresh();
    // Only the two refreshes made after the handler was set are counted.
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace drawonme
