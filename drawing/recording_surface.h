#pragma once

// RecordingSurface: a drawing surface that keeps the calls made on it, in order, so that
// tests can check what was drawn and in which order without looking at pixels. A Call is
// built with the same words the surface records it with (Call::box(...)), and gtest prints
// one as the call it stands for. Calls are equal when their arguments have the same bits, so
// that a test sees what the surface was given exactly: -0 is not 0, and a NaN equals only the
// same NaN.

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/surface.h"

namespace drawonme {

class RecordingSurface final : public DrawingSurface {
  public:
    enum class Op { Cls, Box, FilledBox, Circle, Print, Refresh };

    struct Call {
        Op op;
        float x1 = 0;  // Box: first corner; Circle: centre; Print: the first cell's corner
        float y1 = 0;
        float x2 = 0;  // Box: second corner; Circle: radius in x2
        float y2 = 0;
        std::optional<Colour> colour = std::nullopt;  // a drawing in a colour of its own
        std::string text = {};                        // Print

        [[nodiscard]] static Call cls() { return {Op::Cls}; }
        [[nodiscard]] static Call box(float x1, float y1, float x2, float y2) {
            return {Op::Box, x1, y1, x2, y2};
        }
        [[nodiscard]] static Call box(float x1, float y1, float x2, float y2, Colour colour) {
            return {Op::Box, x1, y1, x2, y2, colour};
        }
        [[nodiscard]] static Call filledBox(float x1, float y1, float x2, float y2,
                                            std::optional<Colour> colour = std::nullopt) {
            return {Op::FilledBox, x1, y1, x2, y2, colour};
        }
        [[nodiscard]] static Call circle(float x, float y, float radius) {
            return {Op::Circle, x, y, radius};
        }
        [[nodiscard]] static Call circle(float x, float y, float radius, Colour colour) {
            return {Op::Circle, x, y, radius, 0, colour};
        }
        [[nodiscard]] static Call print(float x, float y, std::string_view text, Colour colour) {
            return {Op::Print, x, y, 0, 0, colour, std::string(text)};
        }
        [[nodiscard]] static Call refresh() { return {Op::Refresh}; }

        friend bool operator==(const Call& a, const Call& b) noexcept {
            return a.op == b.op && bitsOf(a.x1) == bitsOf(b.x1) && bitsOf(a.y1) == bitsOf(b.y1) &&
                   bitsOf(a.x2) == bitsOf(b.x2) && bitsOf(a.y2) == bitsOf(b.y2) &&
                   a.colour == b.colour;
        }

        // "Box(0, 0, 641, 481)", "Circle(10, 20, r 3, RGB(255, 0, 0))": how gtest shows a
        // call in a failure, found through argument-dependent lookup.
        friend std::ostream& operator<<(std::ostream& out, const Call& call) {
            const auto colour = [&call, &out]() -> std::ostream& {
                if (call.colour) {
                    const Colour c = *call.colour;
                    out << ", RGB(" << (c & 0xFFU) << ", " << (c >> 8 & 0xFFU) << ", "
                        << (c >> 16 & 0xFFU) << ")";
                }
                return out << ")";
            };
            switch (call.op) {
                case Op::Cls:
                    return out << "Cls";
                case Op::Box:
                case Op::FilledBox:
                    out << (call.op == Op::Box ? "Box(" : "FilledBox(") << call.x1 << ", "
                        << call.y1 << ", " << call.x2 << ", " << call.y2;
                    return colour();
                case Op::Circle:
                    out << "Circle(" << call.x1 << ", " << call.y1 << ", r " << call.x2;
                    return colour();
                case Op::Print:
                    out << "Print(" << call.x1 << ", " << call.y1 << ", \"" << call.text << '"';
                    return colour();
                case Op::Refresh:
                    return out << "Refresh";
            }
            return out;
        }

      private:
        // std::bit_cast, which not every standard library this builds with has yet.
        static std::uint32_t bitsOf(float value) noexcept {
            static_assert(sizeof(float) == sizeof(std::uint32_t));
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return bits;
        }
    };

    RecordingSurface(float width, float height) : m_width(width), m_height(height) {}

    [[nodiscard]] float ScaleWidth() const override { return m_width; }
    [[nodiscard]] float ScaleHeight() const override { return m_height; }
    void Cls() override { m_calls.push_back(Call::cls()); }
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override {
        m_calls.push_back(shape == LineShape::Box ? Call::box(x1, y1, x2, y2)
                                                  : Call::filledBox(x1, y1, x2, y2));
    }
    void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) override {
        m_calls.push_back(shape == LineShape::Box ? Call::box(x1, y1, x2, y2, colour)
                                                  : Call::filledBox(x1, y1, x2, y2, colour));
    }
    void Circle(float x, float y, float radius) override {
        m_calls.push_back(Call::circle(x, y, radius));
    }
    void Circle(float x, float y, float radius, Colour colour) override {
        m_calls.push_back(Call::circle(x, y, radius, colour));
    }
    void Print(float x, float y, std::string_view text, Colour colour) override {
        m_calls.push_back(Call::print(x, y, text, colour));
    }
    void Refresh() override { m_calls.push_back(Call::refresh()); }

    [[nodiscard]] const std::vector<Call>& calls() const noexcept { return m_calls; }
    void clear() noexcept { m_calls.clear(); }

  private:
    float m_width;
    float m_height;
    std::vector<Call> m_calls;
};

}  // namespace drawonme
