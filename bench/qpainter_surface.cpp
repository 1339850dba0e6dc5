/*
 * Paints the drawing interface's calls onto a QImage through one QPainter that stays open from
 * construction to destruction. Each coloured call swaps in a pen of its colour, draws, then
 * restores the black foreground pen, so uncoloured calls always draw black. Refresh does nothing,
 * because the image itself is the result, read through image().
 */
#include "bench/qpainter_surface.h"

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>

namespace drawonme::bench {

QPainterSurface::QPainterSurface(int width, int height)
    : m_image(width, height, QImage::Format_RGB32), m_foreground(QColor(Qt::black), 0) {
    m_image.fill(Qt::white);
    // The painter stays active on the image until the destructor ends it, and every draw call
    // depends on that.
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(m_foreground);
    m_painter.setBrush(Qt::NoBrush);
}

QPainterSurface::~QPainterSurface() {
    m_painter.end();
}

float QPainterSurface::ScaleWidth() const {
    return static_cast<float>(m_image.width());
}

float QPainterSurface::ScaleHeight() const {
    return static_cast<float>(m_image.height());
}

void QPainterSurface::Cls() {
    m_painter.fillRect(m_image.rect(), Qt::white);
}

namespace {

// Red comes from the low byte, green from the next and blue from the third, so 0x0000FF gives pure
// red.
QColor qColourOf(Colour colour) {
    return {static_cast<int>(colour & 0xFFU), static_cast<int>(colour >> 8 & 0xFFU),
            static_cast<int>(colour >> 16 & 0xFFU)};
}

}  // namespace

void QPainterSurface::Line(float x1, float y1, float x2, float y2, LineShape shape) {
    const QRectF box(QPointF(x1, y1), QPointF(x2, y2));
    if (shape == LineShape::FilledBox) {
        // The fill takes the pen's colour, so the coloured overload's temporary pen colours filled
        // boxes too.
        m_painter.fillRect(box, m_painter.pen().color());
        return;
    }
    m_painter.drawRect(box);
}

void QPainterSurface::Line(float x1, float y1, float x2, float y2, LineShape shape, Colour colour) {
    // Width 0 gives a cosmetic pen, the same kind as the foreground pen.
    m_painter.setPen(QPen(qColourOf(colour), 0));
    Line(x1, y1, x2, y2, shape);
    m_painter.setPen(m_foreground);
}

void QPainterSurface::Circle(float x, float y, float radius) {
    m_painter.drawEllipse(QPointF(x, y), radius, radius);
}

void QPainterSurface::Circle(float x, float y, float radius, Colour colour) {
    m_painter.setPen(QPen(qColourOf(colour), 0));
    m_painter.drawEllipse(QPointF(x, y), radius, radius);
    m_painter.setPen(m_foreground);
}

void QPainterSurface::Print(float x, float y, std::string_view text, Colour colour) {
    m_painter.setPen(QPen(qColourOf(colour), 0));
    m_painter.drawText(QPointF(x, y + 7),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_painter.setPen(m_foreground);
}

void QPainterSurface::Refresh() {}

}  // namespace drawonme::bench
