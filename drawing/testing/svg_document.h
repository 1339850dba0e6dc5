#pragma once

// Reading back what SvgSurface writes, for the tests of the drawing library and of the layers
// above it: the document is parsed with libxml2 and its elements compared as values.

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace drawonme::svg {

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

// Parses `svg`, failing the test for anything that is not well-formed XML or whose root is
// not in the SVG namespace.
[[nodiscard]] Document parse(const std::string& svg);

// The elements SvgSurface writes, with their numbers and colours as written: the background
// over the whole surface, a box's outline and a circle's.
[[nodiscard]] Element background(const char* width, const char* height,
                                 const char* fill = "#ffffff");
[[nodiscard]] Element box(const char* x, const char* y, const char* width, const char* height,
                          const char* stroke = "#000000");
[[nodiscard]] Element circle(const char* cx, const char* cy, const char* r,
                             const char* stroke = "#000000");

}  // namespace drawonme::svg
