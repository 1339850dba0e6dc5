#include "app/window/form_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app/form/handler_error.h"

namespace drawonme {

FormWindow::FormWindow(MoveObserver onMove, ErrorReporter reportError)
    : m_image(reinterpret_cast<const uchar*>(m_surface.pixels().data()), m_surface.width(),
              m_surface.height(), static_cast<qsizetype>(m_surface.width()) * 4,
              QImage::Format_RGB32),
      m_onMove(std::move(onMove)),
      m_reportError(std::move(reportError)) {
    setWindowTitle(QStringLiteral("Draw on me"));
    // A title bar with a close button and nothing else: no minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(Form1::kClientWidth, Form1::kClientHeight);
    setMouseTracking(true);
    // Every paint covers its whole rectangle with the image, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setRefreshHandler([this] { repaint(); });
}

bool FormWindow::raiseLoad() {
    return dispatch([this] { m_form.Form_Load(); });
}

std::int16_t FormWindow::buttonOf(Qt::MouseButtons buttons) noexcept {
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? 1 : 0) +
                                     (buttons.testFlag(Qt::RightButton) ? 2 : 0) +
                                     (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

std::int16_t FormWindow::shiftOf(Qt::KeyboardModifiers modifiers) noexcept {
    return static_cast<std::int16_t>((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
                                     (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) +
                                     (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    const std::int16_t button = buttonOf(event->buttons());
    const std::int16_t shift = shiftOf(event->modifiers());
    const QPointF position = event->position();
    const auto x = static_cast<float>(position.x());
    const auto y = static_cast<float>(position.y());
    dispatch([&] {
        if (m_onMove) {
            m_onMove(button, shift, x, y);
        }
        m_form.Form_MouseMove(button, shift, x, y);
    });
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

// The one place where the host calls into Form1. Qt's event loop must not see an exception,
// so every error of a handler stops here and goes to the host's report.
template <class Handler>
bool FormWindow::dispatch(const Handler& handler) {
    if (m_failed) {
        return false;
    }
    if (const std::optional<std::string> error = handlerError(handler)) {
        fail(*error);
        return false;
    }
    return true;
}

void FormWindow::fail(std::string_view message) {
    m_failed = true;
    m_reportError(message);
    QCoreApplication::exit(EXIT_FAILURE);
}

}  // namespace drawonme
