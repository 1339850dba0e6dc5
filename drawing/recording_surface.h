#pragma once

// RecordingSurface: a drawing surface that keeps the calls made on it, in order, so that
// tests can check what was drawn and in which order without looking at pixels.

#include <optional>
#include <vector>

#include "drawing/surface.h"

namespace drawonme {

class RecordingSurface final : public DrawingSurface {
  public:
    enum class Op { Cls, Box, Circle, Refresh };

    struct Call {
        Op op;
        float x1 = 0;  // Box: first corner; Circle: centre
        float y1 = 0;
        float x2 = 0;  // Box: second corner; Circle: radius in x2
        float y2 = 0;
        std::optional<Colour> colour = std::nullopt;  // Circle with a colour

        friend bool operator==(const Call&, const Call&) = default;
    };

    RecordingSurface(float width, float height) : m_width(width), m_height(height) {}

    [[nodiscard]] float ScaleWidth() const override { return m_width; }
    [[nodiscard]] float ScaleHeight() const override { return m_height; }
    void Cls() override { m_calls.push_back({Op::Cls}); }
    void Line(float x1, float y1, float x2, float y2, LineShape /*shape*/) override {
        m_calls.push_back({Op::Box, x1, y1, x2, y2});
    }
    void Circle(float x, float y, float radius) override {
        m_calls.push_back({Op::Circle, x, y, radius});
    }
    void Circle(float x, float y, float radius, Colour colour) override {
        m_calls.push_back({Op::Circle, x, y, radius, 0, colour});
    }
    void Refresh() override { m_calls.push_back({Op::Refresh}); }

    [[nodiscard]] const std::vector<Call>& calls() const noexcept { return m_calls; }
    void clear() noexcept { m_calls.clear(); }

  private:
    float m_width;
    float m_height;
    std::vector<Call> m_calls;
};

}  // namespace drawonme
