#pragma once

// The redraw peer: the drawing interface painted with Qt's QPainter on a QImage of the client
// size, antialiasing off, as a Qt program would draw the same frame. Only the benchmarks use it.

#include <QImage>
#include <QPainter>

#include "drawing/surface.h"

namespace drawonme::bench {

class QPainterSurface final : public DrawingSurface {
  public:
    QPainterSurface(int width, int height);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    [[nodiscard]] float ScaleWidth() const override;
    [[nodiscard]] float ScaleHeight() const override;
    void Cls() override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape) override;
    void Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) override;
    void Circle(float x, float y, float radius) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void Print(float x, float y, std::string_view text, Colour colour) override;
    void Refresh() override;

    [[nodiscard]] const QImage& image() const noexcept { return m_image; }

  private:
    QImage m_image;
    QPainter m_painter;
    QPen m_foreground;
};

}  // namespace drawonme::bench
