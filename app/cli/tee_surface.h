#pragma once

#include "drawing/surface.h"

namespace drawonme {

// Draws every call on two surfaces at once, so that one replay makes a PNG and an SVG of the
// same cycle. Its size is the first surface's.
class TeeSurface final : public DrawingSurface {
  public:
    TeeSurface(DrawingSurface& first, DrawingSurface& second) noexcept
        : m_first(first), m_second(second) {}

    [[nodiscard]] float ScaleWidth() const override { return m_first.ScaleWidth(); }
    [[nodiscard]] float ScaleHeight() const override { return m_first.ScaleHeight(); }
    void Cls() override {
        m_first.Cls();
        m_second.Cls();
    }
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override {
        m_first.Line(x1, y1, x2, y2, shape);
        m_second.Line(x1, y1, x2, y2, shape);
    }
    void Circle(float x, float y, float radius) override {
        m_first.Circle(x, y, radius);
        m_second.Circle(x, y, radius);
    }
    void Circle(float x, float y, float radius, Colour colour) override {
        m_first.Circle(x, y, radius, colour);
        m_second.Circle(x, y, radius, colour);
    }
    void Refresh() override {
        m_first.Refresh();
        m_second.Refresh();
    }

  private:
    DrawingSurface& m_first;
    DrawingSurface& m_second;
};

}  // namespace drawonme
