#pragma once

// FormWindow: the main window on Qt Widgets, host of Form1. It owns the raster surface of the
// client area that Form1 draws on and shows its pixels through a QImage over the same buffer, so
// showing a frame copies nothing but the pixels the screen needs.
//
// Events reach Form1 in one place, dispatch(): Load once, raised by whoever creates the window
// before it is shown, and one mouse cycle per mouse move (presses and releases without motion
// are not moves and run no cycle). Refresh repaints synchronously, so each cycle's picture is on
// screen when the handler returns; a paint event only copies the retained pixels and never runs
// a cycle. An exception escaping a handler is reported once, no further event reaches Form1, and
// the event loop ends with a failure status.
//
// The moves go through a Timeline: the keys step through the drawing and play it (Space plays
// or pauses, Left and Right step, Home and End go to the first and the last move), a timer
// ticks while it plays, and the user's moves join it as the Timeline's rules say.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/form/form1.h"
#include "app/timeline/timeline.h"
#include "app/window/fatal_error.h"
#include "drawing/raster_surface.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace drawonme {

class FormWindow final : public QWidget {
  public:
    // Sees each move the drawing keeps, in order (the recorder): a move of the user's just
    // before its cycle runs, a played move once it has been shown. May throw like a handler.
    using MoveObserver =
        std::function<void(std::int16_t Button, std::int16_t Shift, float x, float y)>;
    using ErrorReporter = std::function<void(std::string_view message)>;

    explicit FormWindow(MoveObserver onMove = {}, ErrorReporter reportError = reportFatalError);

    // Raises Load. Returns false when its handler failed; the error has been reported then.
    bool raiseLoad();
    // Plays `moves` from the first at `speed` moves a second (above 0); after the last, the
    // window goes on as always. Returns false when a handler failed (reported then).
    bool play(std::vector<MouseEvent> moves, double speed);
    // True once a handler has failed: the program is ending and Form1 gets no more events.
    [[nodiscard]] bool failed() const noexcept { return m_failed; }

    [[nodiscard]] Form1& form() noexcept { return m_form; }
    [[nodiscard]] const RasterSurface& surface() const noexcept { return m_surface; }
    [[nodiscard]] const Timeline& timeline() const noexcept { return m_timeline; }

    // The mouse state as Form1's handlers take it: Button adds left 1, right 2 and middle 4;
    // Shift adds Shift 1, Ctrl 2 and Alt 4. Other buttons and keys count for nothing.
    [[nodiscard]] static std::int16_t buttonOf(Qt::MouseButtons buttons) noexcept;
    [[nodiscard]] static std::int16_t shiftOf(Qt::KeyboardModifiers modifiers) noexcept;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    template <class Handler>
    bool dispatch(const Handler& handler);
    void fail(std::string_view message);
    // Seconds on the window's clock, for the timeline.
    [[nodiscard]] double now() const;
    // Hands the observer the moves kept up to `count` that it has not seen.
    void observeUpTo(std::size_t count);
    // Runs the timer while the timeline plays, and only then.
    void followPlaying();

    RasterSurface m_surface{Form1::kClientWidth, Form1::kClientHeight};
    Form1 m_form{m_surface};  // binds the surface as the main window's while the window lives
    Timeline m_timeline{m_form, m_surface};
    QImage m_image;
    QTimer m_playTimer;
    QElapsedTimer m_clock;
    MoveObserver m_onMove;
    std::size_t m_observed = 0;  // the moves of the timeline the observer has seen
    ErrorReporter m_reportError;
    bool m_failed = false;
};

}  // namespace drawonme
