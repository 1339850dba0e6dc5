/*
 * Hosts Form1 in a Qt widget, where mouse moves, the keys and a play timer all reach the Timeline
 * through dispatch(), which turns any escaping error into one failure. After each call the window
 * hands the move observer every kept move it has not yet seen, counted by m_observed, and
 * followPlaying() starts or stops the timer to match the Timeline. The QImage reads the surface's
 * pixels in place, so a paint only copies them.
 */
#include "app/window/form_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app/form/handler_error.h"

namespace drawonme {

// m_surface is declared before m_image, so its buffer exists when the image wraps it; each row is
// width × 4 bytes.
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
    setFocusPolicy(Qt::StrongFocus);
    // About a display frame: each tick shows the move that is due, however many that skips.
    constexpr int kTickMilliseconds = 15;
    m_playTimer.setInterval(kTickMilliseconds);
    m_playTimer.setTimerType(Qt::PreciseTimer);
    // The tick runs inside dispatch so that a failing cycle is reported, and only the moves shown
    // by then go to the observer; followPlaying then stops the timer once playing ends or the page
    // has failed.
    QObject::connect(&m_playTimer, &QTimer::timeout, this, [this] {
        dispatch([this] {
            m_timeline.tick(now());
            observeUpTo(m_timeline.reached());
        });
        followPlaying();
    });
    m_clock.start();
}

bool FormWindow::raiseLoad() {
    return dispatch([this] { m_form.Form_Load(); });
}

bool FormWindow::play(std::vector<MouseEvent> moves, double speed) {
    const bool played = dispatch([&] {
        m_timeline.replace(std::move(moves));
        // The replaced moves are all new to the observer, so it sees the played moves again from
        // the first.
        m_observed = 0;
        m_timeline.setSpeed(speed, now());
        m_timeline.play(now());
    });
    followPlaying();
    return played;
}

// Left and middle held together give 1 + 4 = 5.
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
    const MouseEvent move{x, y, button, shift};
    // keeps() is asked before userMove() so that the observer sees a kept move before its cycle
    // runs; if the observer throws, dispatch fails and the cycle never runs.
    dispatch([&] {
        if (m_timeline.keeps(move)) {
            // Kept after every move there is: the observer sees them all, then this one.
            observeUpTo(m_timeline.size());
            if (m_onMove) {
                m_onMove(button, shift, x, y);
            }
            // Counts the move just handed over, so the next observeUpTo does not hand it again.
            ++m_observed;
        }
        m_timeline.userMove(move);
    });
    followPlaying();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    Timeline& timeline = m_timeline;
    std::function<void()> action;
    switch (event->key()) {
        case Qt::Key_Space:
            action = [&] { timeline.togglePlay(now()); };
            break;
        case Qt::Key_Left:
            action = [&] { timeline.stepBack(); };
            break;
        case Qt::Key_Right:
            action = [&] { timeline.stepForward(); };
            break;
        case Qt::Key_Home:
            action = [&] { timeline.goTo(0); };
            break;
        case Qt::Key_End:
            action = [&] { timeline.goTo(timeline.size()); };
            break;
        // Any other key goes to QWidget as usual and never reaches the timeline.
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    dispatch([&] {
        action();
        observeUpTo(timeline.reached());
    });
    followPlaying();
}

// 1.5e9 elapsed nanoseconds give 1.5 seconds.
double FormWindow::now() const {
    constexpr double kNanosecondsPerSecond = 1e9;
    return static_cast<double>(m_clock.nsecsElapsed()) / kNanosecondsPerSecond;
}

void FormWindow::observeUpTo(std::size_t count) {
    for (; m_observed < count; ++m_observed) {
        const MouseEvent& move = m_timeline.moves()[m_observed];
        if (m_onMove) {
            m_onMove(move.button, move.shift, move.x, move.y);
        }
    }
}

void FormWindow::followPlaying() {
    // After a failure the timer stays stopped even if the timeline still plays.
    if (m_timeline.playing() && !m_failed) {
        if (!m_playTimer.isActive()) {
            m_playTimer.start();
        }
    } else {
        m_playTimer.stop();
    }
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the exposed rectangle is copied from the image.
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
    // Set before reporting: the message box runs its own event loop, and timer ticks or moves
    // arriving meanwhile must find the window failed.
    m_failed = true;
    m_reportError(message);
    // Asks the event loop to end with a failure status; it returns once control gets back to the
    // loop.
    QCoreApplication::exit(EXIT_FAILURE);
}

}  // namespace drawonme
