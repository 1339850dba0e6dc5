#include "drawing/svg_surface.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/main_window.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "quadtree/quad_tree.h"

namespace drawonme {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;

    friend bool operator==(const Element&, const Element&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Element& element) {
        out << '<' << element.name;
        for (const auto& [key, value] : element.attributes) {
            out << ' ' << key << "=\"" << value << '"';
        }
        return out << "/>";
    }
};

struct Document {
    Element root;
    std::vector<Element> children;  // elements only, in document order
};

// xmlFree is a variable holding libxml2's deallocator, not a function.
struct XmlFree {
    void operator()(xmlChar* value) const { xmlFree(value); }
};

std::string text(const xmlChar* value) {
    return reinterpret_cast<const char*>(value);
}

Element elementOf(const xmlNode* node) {
    Element element{text(node->name), {}};
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const std::unique_ptr<xmlChar, XmlFree> value(
            xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute)));
        element.attributes[text(attribute->name)] = text(value.get());
    }
    return element;
}

// Parses with libxml2, failing the test for anything that is not well-formed XML.
Document parse(const std::string& svg) {
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "picture.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    Document document;
    if (!doc) {
        ADD_FAILURE() << "not well-formed XML:\n" << svg;
        return document;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    document.root = elementOf(root);
    EXPECT_TRUE(root->ns && text(root->ns->href) == "http://www.w3.org/2000/svg")
        << "the root is in the SVG namespace";
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            document.children.push_back(elementOf(child));
        }
    }
    return document;
}

Element box(const char* x, const char* y, const char* width, const char* height,
            const char* stroke = "#000000") {
    return {"rect",
            {{"x", x},
             {"y", y},
             {"width", width},
             {"height", height},
             {"fill", "none"},
             {"stroke", stroke}}};
}

Element circle(const char* cx, const char* cy, const char* r, const char* stroke = "#000000") {
    return {"circle", {{"cx", cx}, {"cy", cy}, {"r", r}, {"fill", "none"}, {"stroke", stroke}}};
}

Element background(const char* width, const char* height, const char* fill = "#ffffff") {
    return {"rect", {{"x", "0"}, {"y", "0"}, {"width", width}, {"height", height}, {"fill", fill}}};
}

// The shapes after the background, which must come first.
std::vector<Element> shapes(const Document& document) {
    if (document.children.empty() || document.children.front().name != "rect" ||
        document.children.front().attributes.contains("stroke")) {
        ADD_FAILURE() << "the picture does not start with its background";
        return {};
    }
    return {document.children.begin() + 1, document.children.end()};
}

TEST(SvgSurface, ASmallTreeIsItsBoxesAndPointsInPreOrder) {
    auto tree = makeRef<QuadTree>();
    auto window = makeRef<RectangleClass>();
    window->Init(0, 0, 641, 481);
    tree->Init(*window, 4);
    // The fifth point splits the root at (320.5, 240.5) and lands in the south-east quarter.
    const std::pair<float, float> points[] = {
        {10, 20}, {320.5F, 160.25F}, {0, 0}, {600.75F, 470}, {400, 300.125F}};
    for (const auto& [x, y] : points) {
        auto point = makeRef<PointClass>();
        point->Init(x, y);
        ASSERT_TRUE(tree->Insert(point));
    }

    SvgSurface surface(641, 481);
    {
        const MainWindowBinding binding(surface);
        surface.Cls();
        (void)tree->Draw();
    }
    const Document document = parse(surface.svg());

    EXPECT_EQ(document.root, (Element{"svg",
                                      {{"width", "641"},
                                       {"height", "481"},
                                       {"viewBox", "0 0 641 481"},
                                       {"shape-rendering", "crispEdges"}}}));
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
        EXPECT_EQ(shapes(parse(surface.svg())), std::vector<Element>{c.expected});
    }
}

TEST(SvgSurface, WritesColoursAsRedGreenBlue) {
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

TEST(SvgSurface, KeepsOnlyTheDrawingsSinceTheLastCls) {
    SvgSurface surface(8, 6);
    surface.Line(1, 1, 2, 2, LineShape::Box);
    surface.Circle(3, 3, 3);
    EXPECT_EQ(parse(surface.svg()).children, std::vector<Element>{background("8", "6")})
        << "before any Cls, the background alone";

    surface.Cls();
    surface.Circle(3, 3, 3);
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
        surface.Circle(1, 1, 3);
        c.draw(surface);
        surface.Circle(2, 2, 3);
        EXPECT_EQ(shapes(parse(surface.svg())),
                  (std::vector<Element>{circle("1", "1", "3"), circle("2", "2", "3")}));
    }
}

}  // namespace
}  // namespace drawonme
