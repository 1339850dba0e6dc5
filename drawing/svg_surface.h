#pragma once

// SvgSurface: a drawing surface that records the picture as SVG, exact and vector, for
// slides and documents. Other tools read the format, so it is fixed:
// - the root <svg xmlns="http://www.w3.org/2000/svg" width="W" height="H" viewBox="0 0 W H">
//   with the client size;
// - first a <rect> over the whole surface filled with the background colour;
// - then one element per drawing call since the last Cls, in call order: a box from (x1, y1)
//   to (x2, y2) is <rect x="min(x1,x2)" y="min(y1,y2)" width="|x2-x1|" height="|y2-y1|"
//   fill="none" stroke="#rrggbb"/>, a filled box the same <rect> with fill="#rrggbb"
//   stroke="none", a circle <circle cx="x" cy="y" r="r" fill="none" stroke="#rrggbb"/>, text
//   <text x="x" y="y + 7" font-family="monospace" font-size="9" fill="#rrggbb">text</text>,
//   its baseline where the pixel font's is. Widths and heights are computed in Single
//   arithmetic.
// Every number is the shortest decimal that reads back as the same Single (320.5, 160.25, 0).
// Until the first Cls the picture is the background alone: calls before it are not kept.
//
// Numbers SVG cannot carry: an element with a NaN or infinite number (a coordinate, a radius,
// or a width or height that overflows the Single range) is left out, and so is a circle with
// a negative radius, which SVG treats as an error. The document stays well-formed and valid,
// and shows everything else.

#include <string>
#include <string_view>

#include "drawing/surface.h"

namespace drawonme {

class SvgSurface final : public DrawingSurface {
  public:
    // Throws RuntimeError unless both sides are at least 1 pixel.
    SvgSurface(int width, int height, Colour foreground = kBlack, Colour background = kWhite);

    [[nodiscard]] float ScaleWidth() const override { return static_cast<float>(m_width); }
    [[nodiscard]] float ScaleHeight() const override { return static_cast<float>(m_height); }
    void Cls() override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) override;
    void Circle(float x, float y, float radius) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void Print(float x, float y, std::string_view text, Colour colour) override;
    // A document has nothing to show; does nothing.
    void Refresh() override {}

    // The whole document as it stands.
    [[nodiscard]] std::string svg() const;

  private:
    void appendCircle(float x, float y, float radius, Colour colour);

    int m_width;
    int m_height;
    Colour m_foreground;
    Colour m_background;
    bool m_cleared = false;
    std::string m_elements;  // since the last Cls
};

}  // namespace drawonme
