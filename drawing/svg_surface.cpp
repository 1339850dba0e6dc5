/*
 * Builds an SVG document from drawing calls. Each Line, Circle or Print after the first Cls
 * appends one element's text to m_elements. svg() wraps that text in the root element and in a
 * background rectangle sized from the constructor's sides. Cls empties the elements and opens the
 * surface for drawing. The finite checks keep NaN and infinity out of the text.
 */
#include "drawing/svg_surface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "itemstack/runtime_error.h"
#include "support/number_text.h"

namespace drawonme {

namespace {

// Called through the comma operator in the constructor's initializers, so a side below 1 throws
// before any member holds it; 0 and negative sides are both refused.
void requireSide(int side, const char* name) {
    if (side < 1) {
        throw RuntimeError(std::string("An SVG surface's ") + name +
                           " must be at least 1 pixel, not " + std::to_string(side));
    }
}

bool allFinite(std::initializer_list<float> numbers) {
    for (const float number : numbers) {
        if (!std::isfinite(number)) {
            return false;
        }
    }
    return true;
}

// Appends ` name="number"` with the shortest decimal that reads back as the same Single.
void appendNumber(std::string& out, std::string_view name, float number) {
    // writeShortest returns the end of the characters it wrote, and append copies just that range.
    char buffer[kLongestNumberText];
    char* const end = writeShortest(buffer, number);
    out += ' ';
    out += name;
    out += "=\"";
    out.append(buffer, end);
    out += '"';
}

void appendInteger(std::string& out, std::string_view name, int number) {
    out += ' ';
    out += name;
    out += "=\"" + std::to_string(number) + '"';
}

// "#rrggbb"; a Colour keeps red in its lowest byte.
void appendHexColour(std::string& out, Colour colour) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    out += '#';
    for (const int shift : {0, 8, 16}) {
        // Example: RGB(255, 128, 0) is 0x0080FF; shifts 0, 8 and 16 give ff, 80 and 00, so
        // "#ff8000", each channel two lowercase digits, high nibble first.
        const unsigned channel = colour >> shift & 0xFFU;
        out += kDigits[channel >> 4];
        out += kDigits[channel & 0xFU];
    }
}

// Ends an outline element: no fill, stroked in the colour.
void appendStroke(std::string& out, Colour colour) {
    out += R"( fill="none" stroke=")";
    appendHexColour(out, colour);
    out += "\"/>\n";
}

}  // namespace

SvgSurface::SvgSurface(int width, int height, Colour foreground, Colour background)
    : m_width((requireSide(width, "width"), width)),
      m_height((requireSide(height, "height"), height)),
      m_foreground(foreground),
      m_background(background) {}

void SvgSurface::Cls() {
    m_elements.clear();
    m_cleared = true;
}

void SvgSurface::Line(float x1, float y1, float x2, float y2, LineShape shape) {
    Line(x1, y1, x2, y2, shape, m_foreground);
}

void SvgSurface::Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) {
    // The corners may come in any order: (30, 40) to (10, 20) gives x 10, y 20, width 20, height
    // 20.
    const float x = std::min(x1, x2);
    const float y = std::min(y1, y2);
    const float width = std::fabs(x2 - x1);
    const float height = std::fabs(y2 - y1);
    // Width and height are computed before the check so that an overflow is caught too: x1 -3e38
    // and x2 3e38 are finite, but their float difference is infinite, so the box is left out.
    // Before the first Cls nothing is kept.
    if (!m_cleared || !allFinite({x1, y1, x2, y2, width, height})) {
        return;
    }
    m_elements += "<rect";
    appendNumber(m_elements, "x", x);
    appendNumber(m_elements, "y", y);
    appendNumber(m_elements, "width", width);
    appendNumber(m_elements, "height", height);
    if (shape == LineShape::FilledBox) {
        m_elements += R"( fill=")";
        appendHexColour(m_elements, colour);
        m_elements += "\" stroke=\"none\"/>\n";
        return;
    }
    appendStroke(m_elements, colour);
}

void SvgSurface::Circle(float x, float y, float radius) {
    appendCircle(x, y, radius, m_foreground);
}

void SvgSurface::Circle(float x, float y, float radius, Colour colour) {
    appendCircle(x, y, radius, colour);
}

void SvgSurface::appendCircle(float x, float y, float radius, Colour colour) {
    // A zero radius is kept; only a negative one is dropped, along with non-finite numbers.
    if (!m_cleared || !allFinite({x, y, radius}) || radius < 0) {
        return;
    }
    m_elements += "<circle";
    appendNumber(m_elements, "cx", x);
    appendNumber(m_elements, "cy", y);
    appendNumber(m_elements, "r", radius);
    appendStroke(m_elements, colour);
}

void SvgSurface::Print(float x, float y, std::string_view text, Colour colour) {
    // The pixel font's baseline lies below its seventh row.
    const float baseline = y + 7;
    if (!m_cleared || !allFinite({x, baseline})) {
        return;
    }
    m_elements += "<text";
    appendNumber(m_elements, "x", x);
    appendNumber(m_elements, "y", baseline);
    m_elements += R"( font-family="monospace" font-size="9" fill=")";
    appendHexColour(m_elements, colour);
    m_elements += "\">";
    // Only &, < and > are escaped, since quotes need no escaping in element content; every other
    // byte is copied as it is.
    for (const char c : text) {
        switch (c) {
            case '&':
                m_elements += "&amp;";
                break;
            case '<':
                m_elements += "&lt;";
                break;
            case '>':
                m_elements += "&gt;";
                break;
            default:
                m_elements += c;
        }
    }
    m_elements += "</text>\n";
}

// Rebuilt on each call from the sides, the background and the elements, so it can be called any
// number of times, also between drawing calls.
std::string SvgSurface::svg() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += R"(<svg xmlns="http://www.w3.org/2000/svg")";
    appendInteger(out, "width", m_width);
    appendInteger(out, "height", m_height);
    out += R"( viewBox="0 0 )" + std::to_string(m_width) + ' ' + std::to_string(m_height) +
           "\" shape-rendering=\"crispEdges\">\n";
    out += R"(<rect x="0" y="0")";
    appendInteger(out, "width", m_width);
    appendInteger(out, "height", m_height);
    out += R"( fill=")";
    appendHexColour(out, m_background);
    out += "\"/>\n";
    out += m_elements;
    out += "</svg>\n";
    return out;
}

}  // namespace drawonme
