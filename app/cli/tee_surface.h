#pragma once

#include "drawing/surface.h"

namespace drawonme {

// Draws every call on its first surface, and on a second one while one is attached, so that
// one replay makes a PNG, an SVG and an animation of the same cycles. The SVG, which keeps one
// element per call, is attached for the last cycle alone. The size is the first surface's.
class TeeSurface final : public DrawingSurface {
  public:
    explicit TeeSurface(DrawingSurface& first, DrawingSurface* second = nullptr) noexcept
        : m_first(first), m_second(second) {}

    // Null detaches the second surface.
    void attachSecond(DrawingSurface* second) noexcept { m_second = second; }

    [[nodiscard]] float ScaleWidth() const override { return m_first.ScaleWidth(); }
    [[nodiscard]] float ScaleHeight() const override { return m_first.ScaleHeight(); }
    void Cls() override {
        m_first.Cls();
        if (m_second != nullptr) {
            m_second->Cls();
        }
    }
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override {
        m_first.Line(x1, y1, x2, y2, shape);
        if (m_second != nullptr) {
            m_second->Line(x1, y1, x2, y2, shape);
        }
    }
    void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) override {
        m_first.Line(x1, y1, x2, y2, shape, colour);
        if (m_second != nullptr) {
            m_second->Line(x1, y1, x2, y2, shape, colour);
        }
    }
    void Circle(float x, float y, float radius) override {
        m_first.Circle(x, y, radius);
        if (m_second != nullptr) {
            m_second->Circle(x, y, radius);
        }
    }
    void Circle(float x, float y, float radius, Colour colour) override {
        m_first.Circle(x, y, radius, colour);
        if (m_second != nullptr) {
            m_second->Circle(x, y, radius, colour);
        }
    }
    void Print(float x, float y, std::string_view text, Colour colour) override {
        m_first.Print(x, y, text, colour);
        if (m_second != nullptr) {
            m_second->Print(x, y, text, colour);
        }
    }
    void Refresh() override {
        m_first.Refresh();
        if (m_second != nullptr) {
            m_second->Refresh();
        }
    }

  private:
    DrawingSurface& m_first;
    DrawingSurface* m_second;
};

}  // namespace drawonme
