#pragma once

// RasterSurface: the main window's persistent pixel image. 32-bit pixels, row-major, each
// 0xFFRRGGBB in native byte order (the layout of QImage::Format_RGB32), so a window can show
// the buffer without copying it.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/drawing/surface.h"

namespace drawonme {

class RasterSurface final : public DrawingSurface {
public:
    // The image starts cleared to the background colour.
    RasterSurface(int width, int height, Colour foreground = kBlack, Colour background = kWhite);

    [[nodiscard]] float ScaleWidth() const override { return static_cast<float>(m_width); }
    [[nodiscard]] float ScaleHeight() const override { return static_cast<float>(m_height); }
    void Cls() override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override;
    void Circle(float x, float y, float radius) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    // Calls the refresh handler, if any, so that a window shows the pixels at once.
    void Refresh() override;

    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }

    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int height() const noexcept { return m_height; }
    [[nodiscard]] std::span<const std::uint32_t> pixels() const noexcept { return m_pixels; }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const noexcept {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)];
    }
    // The pixel value a Colour is stored as.
    [[nodiscard]] static constexpr std::uint32_t pixelOf(Colour colour) noexcept {
        return 0xFF000000U | (colour & 0xFFU) << 16 | (colour & 0xFF00U) | (colour >> 16 & 0xFFU);
    }

private:
    int m_width;
    int m_height;
    Colour m_foreground;
    Colour m_background;
    std::vector<std::uint32_t> m_pixels;
    std::function<void()> m_onRefresh;
};

}  // namespace drawonme
