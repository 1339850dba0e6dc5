/*
 * Tests SvgSurface by drawing through its calls, parsing the string from svg() back into a
 * Document with the svg test helpers, and comparing the elements attribute by attribute. The
 * shapes helper checks that the background rect comes first and strips it, so that cases can
 * compare only what they drew. Each test builds a fresh surface and calls Cls before drawing,
 * because only the drawings made after the last Cls reach the output.
 */
#include "drawing/svg_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "drawing/testing/svg_document.h"

namespace drawonme {
namespace {

using svg::background;
using svg::box;
using svg::circle;
using svg::Document;
using svg::Element;
using svg::parse;

// These feed the cases whose numbers SVG cannot carry.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The shapes after the background, which must come first.
std::vector<Element> shapes(const Document& document) {
    // The first child must be a rect without a stroke attribute; otherwise the test fails here and
    // returns no shapes, so the caller's comparison fails as well.
    if (document.children.empty() || document.children.front().name != "rect" ||
        document.children.front().attributes.contains("stroke")) {
        ADD_FAILURE() << "the picture does not start with its background";
        return {};
    }
    // Everything after element zero, which is the background, in the order drawn.
    return {document.children.begin() + 1, document.children.end()};
}

// The calls a small tree makes (its root box and four points, the four quarters of the split
// at (320.5, 240.5), then the point in the south-east quarter) come out as one element each,
// in call order, after the background.
TEST(SvgSurface, WritesOneElementPerCallInCallOrder) {
    SvgSurface surface(641, 481);
    surface.Cls();
    surface.Line(0, 0, 641, 481, LineShape::Box);
    surface.Circle(10, 20, 3);
    surface.Circle(320.5F, 160.25F, 3);
    surface.Circle(0, 0, 3);
    surface.Circle(600.75F, 470, 3);
    surface.Line(0, 0, 320.5F, 240.5F, LineShape::Box);
    surface.Line(320.5F, 0, 641, 240.5F, LineShape::Box);
    surface.Line(0, 240.5F, 320.5F, 481, LineShape::Box);
    surface.Line(320.5F, 240.5F, 641, 481, LineShape::Box);
    surface.Circle(400, 300.125F, 3);
    const Document document = parse(surface.svg());

    // The viewBox repeats the width and height given to the constructor, so one user unit is one
    // pixel.
    EXPECT_EQ(document.root, (Element{"svg",
                                      {{"width", "641"},
                                       {"height", "481"},
                                       {"viewBox", "0 0 641 481"},
                                       {"shape-rendering", "crispEdges"}}}));
    // A Box call becomes x, y, width and height: Line(320.5, 0, 641, 240.5) gives width 641 -
    // 320.5 = 320.5 and height 240.5 - 0 = 240.5.
    const std::vector<Element> expected = {
        background("641", "481"),
        box("0", "0", "641", "481"),
        circle("10", "20", "3"),
        circle("320.5", "160.25", "3"),
        circle("0", "0", "3"),
        circle("600.75", "470", "3"),
        box("0", "0", "320.5", "240.5"),          // north-west
        box("320.5", "0", "320.5", "240.5"),      // north-east
        box("0", "240.5", "320.5", "240.5"),      // south-west
        box("320.5", "240.5", "320.5", "240.5"),  // south-east
        circle("400", "300.125", "3"),
    };
    EXPECT_EQ(document.children, expected);
}

TEST(SvgSurface, NumbersAreTheShortestDecimalsThatReadBackAsTheSameSingle) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        Element expected;
    };
    // For (10, 20, 5.5, 2) the box takes the smaller corner, x = 5.5 and y = 2, and the
    // differences, width 4.5 and height 18. The width 0.3F - 0.1F is not exactly 0.2 as a Single,
    // so it prints as 0.20000002.
    const Case cases[] = {
        {"corners in any order", 10, 20, 5.5F, 2, box("5.5", "2", "4.5", "18")},
        {"tenths stay short", 0.1F, 0.2F, 0.3F, 0.7F, box("0.1", "0.2", "0.20000002", "0.5")},
        {"negative zero keeps its sign", -0.0F, 1, 2, 3, box("-0", "1", "2", "2")},
        {"tiny and huge use exponents", 1e-7F, 0, 3e38F, 0, box("1e-07", "0", "3e+38", "0")},
        {"a zero-sized box", 7, 7, 7, 7, box("7", "7", "0", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgSurface surface(10, 10);
        surface.Cls();
        surface.Line(c.x1, c.y1, c.x2, c.y2, LineShape::Box);
        // Each case expects exactly one shape after the background.
        EXPECT_EQ(shapes(parse(surface.svg())), std::vector<Element>{c.expected});
    }
}

TEST(SvgSurface, WritesColoursAsRedGreenBlue) {
    // After width and height come the colour for shapes with no colour of their own (#123456) and
    // the background colour (#abcdef).
    SvgSurface surface(8, 6, RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF));
    surface.Cls();
    surface.Circle(1, 2, 3);
    surface.Circle(4, 5, 0.5F, RGB(255, 0, 0));
    surface.Line(0, 0, 1, 1, LineShape::Box);
    const Document document = parse(surface.svg());
    const std::vector<Element> expected = {
        background("8", "6", "#abcdef"),
        circle("1", "2", "3", "#123456"),
        circle("4", "5", "0.5", "#ff0000"),
        box("0", "0", "1", "1", "#123456"),
    };
    EXPECT_EQ(document.children, expected);
}

// Boxes in a colour of their own, filled boxes, and text with its baseline below the pixel
// font's seventh row, escaped as XML needs.
TEST(SvgSurface, WritesColouredAndFilledBoxesAndText) {
    SvgSurface surface(8, 6);
    surface.Cls();
    // A box with its own colour overrides the default stroke colour.
    surface.Line(0, 0, 4, 3, LineShape::Box, RGB(0x30, 0x60, 0xE0));
    surface.Line(1, 1, 2.5F, 2, LineShape::FilledBox, RGB(255, 255, 255));
    // The expected text y of 8.5 is the given 1.5 plus 7, which puts the baseline below the font's
    // seventh row.
    surface.Print(2, 1.5F, "a<b & c", RGB(0, 0, 0));
    const std::string text = surface.svg();
    const std::vector<Element> expected = {
        background("8", "6"),
        box("0", "0", "4", "3", "#3060e0"),
        Element{"rect",
                {{"x", "1"},
                 {"y", "1"},
                 {"width", "1.5"},
                 {"height", "1"},
                 {"fill", "#ffffff"},
                 {"stroke", "none"}}},
        Element{"text",
                {{"x", "2"},
                 {"y", "8.5"},
                 {"font-family", "monospace"},
                 {"font-size", "9"},
                 {"fill", "#000000"}}},
    };
    EXPECT_EQ(parse(text).children, expected);
    // The escaping is checked on the raw string, because the parsed elements carry only names and
    // attributes.
    EXPECT_NE(text.find(">a&lt;b &amp; c</text>"), std::string::npos) << text;
}

TEST(SvgSurface, KeepsOnlyTheDrawingsSinceTheLastCls) {
    SvgSurface surface(8, 6);
    // These drawings come before any Cls, so the output holds the background alone.
    surface.Line(1, 1, 2, 2, LineShape::Box);
    surface.Circle(3, 3, 3);
    EXPECT_EQ(parse(surface.svg()).children, std::vector<Element>{background("8", "6")})
        << "before any Cls, the background alone";

    surface.Cls();
    surface.Circle(3, 3, 3);
    // The second Cls drops the circle drawn after the first one, and only the box after it
    // remains.
    surface.Cls();
    surface.Line(1, 1, 2, 2, LineShape::Box);
    EXPECT_EQ(parse(surface.svg()).children,
              (std::vector<Element>{background("8", "6"), box("1", "1", "1", "1")}));
}

TEST(SvgSurface, LeavesOutShapesWithNumbersSvgCannotCarry) {
    struct Case {
        const char* name;
        std::function<void(SvgSurface&)> draw;
    };
    // The box from -3e38 to 3e38 has a width of 6e38, which is beyond the largest Single, so the
    // width is infinite even though both corners are finite.
    const Case cases[] = {
        {"box with a NaN corner", [](SvgSurface& s) { s.Line(kNaN, 0, 1, 1, LineShape::Box); }},
        {"box with an infinite corner",
         [](SvgSurface& s) { s.Line(0, 0, 1, -kInf, LineShape::Box); }},
        {"box whose width overflows",
         [](SvgSurface& s) { s.Line(-3e38F, 0, 3e38F, 1, LineShape::Box); }},
        {"circle with a NaN centre", [](SvgSurface& s) { s.Circle(1, kNaN, 3); }},
        {"circle with an infinite radius", [](SvgSurface& s) { s.Circle(1, 1, kInf); }},
        {"circle with a negative radius", [](SvgSurface& s) { s.Circle(1, 1, -3); }},
        {"red circle with an infinite centre",
         [](SvgSurface& s) { s.Circle(kInf, 1, 3, RGB(255, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgSurface surface(8, 6);
        surface.Cls();
        // A good circle on each side of the bad call shows that only the bad shape is left out and
        // that its neighbours come through unchanged.
        surface.Circle(1, 1, 3);
        c.draw(surface);
        surface.Circle(2, 2, 3);
        EXPECT_EQ(shapes(parse(surface.svg())),
                  (std::vector<Element>{circle("1", "1", "3"), circle("2", "2", "3")}));
    }
}

}  // namespace
}  // namespace drawonme
