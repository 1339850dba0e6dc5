// The real window under Qt's offscreen platform: its settings, and mouse events delivered
// through Qt's event path into the mouse cycle.

#include "app/window/form_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/cli/event_recorder.h"
#include "app/cli/input_file.h"
#include "app/events/event_file.h"
#include "app/events/replay.h"
#include "app/form/query_view.h"
#include "itemstack/runtime_error.h"

namespace drawonme {
namespace {

// One move as the window's observer reports it, in the observer's argument order: button, shift,
// x, y. The defaulted equality lets whole vectors of moves be compared in one expectation, and
// operator<< lets gtest print a move that differs in readable form.
struct Move {
    std::int16_t button;
    std::int16_t shift;
    float x;
    float y;

    friend bool operator==(const Move&, const Move&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Move& move) {
        return out << "{Button " << move.button << ", Shift " << move.shift << ", " << move.x
                   << ", " << move.y << "}";
    }
};

// Both colours go through the surface's own conversion, so the tests compare stored pixel values
// and do not depend on how the surface packs a colour.
const std::uint32_t kRed = RasterSurface::pixelOf(RGB(255, 0, 0));
const std::uint32_t kBlack = RasterSurface::pixelOf(RGB(0, 0, 0));

// Whether any pixel of the square of half-side `reach` around (x, y) has the value.
bool anyPixelNear(const RasterSurface& surface, int x, int y, int reach, std::uint32_t value) {
    // The square has 2 × reach + 1 rows and columns. With reach 3 around (120, 110) it checks
    // columns 117 to 123 and rows 107 to 113, 49 pixels, and it stops at the first match.
    for (int row = y - reach; row <= y + reach; ++row) {
        for (int column = x - reach; column <= x + reach; ++column) {
            if (surface.pixel(column, row) == value) {
                return true;
            }
        }
    }
    return false;
}

// Every pixel of the surface is scanned, so an exact count catches red drawn anywhere, not only
// near the points a test looks at.
int countPixels(const RasterSurface& surface, std::uint32_t value) {
    int count = 0;
    for (const std::uint32_t pixel : surface.pixels()) {
        count += pixel == value ? 1 : 0;
    }
    return count;
}

// One QApplication serves the whole suite: a process holds one at a time, and widgets need it to
// exist. Each test gets a fresh window and fresh vectors.
class FormWindowTest : public ::testing::Test {
  protected:
    // Runs before any fixture is constructed, so the window built in the constructor always finds
    // the application.
    static void SetUpTestSuite() { s_application = std::make_unique<QApplication>(s_argc, s_argv); }
    // Runs after the last test, so the application is destroyed only once every window has gone.
    static void TearDownTestSuite() { s_application.reset(); }

    // A loaded window whose moves are seen by `moves` and whose errors land in `errors`.
    FormWindowTest()
        : window(
              [this](std::int16_t button, std::int16_t shift, float x, float y) {
                  // Every move the window reports goes through observe, which may throw or record.
                  // Every error message the window reports is kept in errors, in order.
                  observe({button, shift, x, y});
              },
              [this](std::string_view message) { errors.emplace_back(message); }) {
        // The load must succeed before any move is sent. A window that has failed answers false
        // here, as the error test checks at its end.
        EXPECT_TRUE(window.raiseLoad());
    }

    // Showing does not expose the window at once. Waiting lets QTest's window-system mouse events
    // and the paints reach a mapped window. A failed ASSERT here returns from this helper only,
    // not from the test.
    void showWindow() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Sends a move through QWidget::event, as the window system's moves arrive.
    void sendMove(QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        // The event's own button is NoButton because a move has no causing button. The window
        // turns the held buttons and the modifiers into the button and shift values. The global
        // position is derived from the local one, so the event is self-consistent.
        QMouseEvent event(QEvent::MouseMove, position, window.mapToGlobal(position), Qt::NoButton,
                          buttons, modifiers);
        // sendEvent delivers at once on this thread. So the move's cycle, its observer call and
        // any refresh have run when sendMove returns, and the window sees exactly the buttons and
        // modifiers given.
        QApplication::sendEvent(&window, &event);
    }

    std::vector<Move> moves;
    std::vector<std::string> errors;
    // -1 never equals a count of moves, so by default the observer never throws.
    int throwOnMove = -1;               // the index of the move at which the observer throws
    // Not owned. A test that sets it must clear it before the recorder it points at is destroyed.
    EventRecorder* recorder = nullptr;  // also sees the moves, when set
    // Declared last, so the moves, errors and fields its callbacks touch are made before the
    // window and destroyed after it.
    FormWindow window;

  private:
    // The throw comes before the move is stored, so moves holds only the moves before the failing
    // one. With throwOnMove 1, the first move is kept and the second throws.
    void observe(const Move& move) {
        if (static_cast<int>(moves.size()) == throwOnMove) {
            // The error test expects exactly this text in errors, which shows that the window
            // passes the exception's message on unchanged.
            throw RuntimeError("Cannot write the recording: No space left on device");
        }
        moves.push_back(move);
        // Recording after storing keeps the file in step with moves: the move at index i of the
        // file is moves[i].
        if (recorder != nullptr) {
            recorder->record({move.x, move.y, move.button, move.shift});
        }
    }

    // QApplication keeps references to its argument count and vector for its whole life, so they
    // live in static storage that outlasts it. The name is a writable array because argv's entries
    // are char*.
    static inline int s_argc = 1;
    static inline char s_name[] = "form_window_test";
    static inline char* s_argv[] = {s_name, nullptr};
    static inline std::unique_ptr<QApplication> s_application;
};

TEST_F(FormWindowTest, HasTheFixedSettingsOfTheMainWindow) {
    showWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Draw on me"));
    // The size is the client area of 641 × 481 pixels in both the widget and its native window, so
    // the shown picture and the surface match pixel for pixel.
    EXPECT_EQ(window.size(), QSize(641, 481));
    EXPECT_EQ(window.windowHandle()->geometry().size(), QSize(641, 481));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // Mouse tracking delivers moves with no button held. Without it the window would see moves
    // only during a drag, and buttonless moves would show no search.
    EXPECT_TRUE(window.hasMouseTracking());
    const Qt::WindowFlags flags = window.windowFlags();
    // Only the close button is offered.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.isWindow());
}

// A drag as a real mouse makes it: QTest's QWindow functions go through the window system
// interface, so moves carry the buttons held since the press.
TEST_F(FormWindowTest, DragStoresPointsAndShowsThemInRedNearTheCursor) {
    showWindow();
    QWindow* const handle = window.windowHandle();
    // This move comes before the press and holds no button, so it is reported as button 0 and
    // stores nothing.
    QTest::mouseMove(handle, QPoint(100, 100));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(handle, QPoint(120, 110));
    QTest::mouseMove(handle, QPoint(130, 115));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(130, 115));
    // After the release the move carries no button again.
    QTest::mouseMove(handle, QPoint(140, 120));

    // The press and the release are not moves and run no cycle.
    EXPECT_EQ(moves, (std::vector<Move>{
                         {0, 0, 100, 100}, {1, 0, 120, 110}, {1, 0, 130, 115}, {0, 0, 140, 120}}));
    EXPECT_TRUE(errors.empty());

    const RasterSurface& surface = window.surface();
    EXPECT_EQ(surface.pixel(0, 0), kBlack) << "the root's box";
    // The two moves made with the button held stored their points, and the last move's search
    // finds both, so both show in red.
    EXPECT_TRUE(anyPixelNear(surface, 120, 110, 3, kRed));
    EXPECT_TRUE(anyPixelNear(surface, 130, 115, 3, kRed));
    EXPECT_FALSE(anyPixelNear(surface, 100, 100, 3, kRed)) << "nothing was stored at the press";
    EXPECT_FALSE(anyPixelNear(surface, 140, 120, 3, kRed)) << "nor after the release";
    // Each red circle of radius 3 covers 16 pixels, so exactly two circles give 32. A third red
    // point or a stray red pixel changes the count.
    EXPECT_EQ(countPixels(surface, kRed), 2 * 16) << "two circles of radius 3";
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is counted before it is passed on. The base filter returns false, so every
        // event still reaches the window.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// Refresh paints before the cycle returns; what a paint shows is the surface itself, and
// painting runs no cycle.
TEST_F(FormWindowTest, RefreshPaintsAtOnceAndPaintingRunsNoCycle) {
    showWindow();
    PaintCounter counter;
    window.installEventFilter(&counter);
    // One paint by the time sendMove returns shows that the refresh paints at once rather than
    // scheduling an update for later.
    sendMove(QPointF(200, 150), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(counter.paints, 1);

    const RasterSurface& surface = window.surface();
    // A copy of the surface taken before the forced paint. If painting ran a cycle, the surface
    // would differ from it.
    const std::vector<std::uint32_t> picture(surface.pixels().begin(), surface.pixels().end());
    // repaint paints at once, so the checks below see its effect.
    window.repaint();
    // grab renders the widget as it paints. The conversion gives 32-bit pixels, which are compared
    // with the surface's values one by one over all 641 × 481.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

    EXPECT_TRUE(std::ranges::equal(surface.pixels(), picture));
    ASSERT_EQ(shown.size(), QSize(641, 481));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) == surface.pixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(anyPixelNear(surface, 200, 150, 3, kRed));
    window.removeEventFilter(&counter);
}

TEST_F(FormWindowTest, ButtonsAndKeysBecomeButtonAndShift) {
    struct Case {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        std::int16_t button;
        std::int16_t shift;
    };
    // Buttons map to bits (left 1, right 2, middle 4), and so do keys (shift 1, control 2, alt 4);
    // other buttons and keys add nothing. For example, the right button with shift, control and
    // alt held gives button 2 and shift 1 + 2 + 4 = 7.
    const Case cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0, 0},
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::NoModifier, 2, 0},
        {Qt::MiddleButton, Qt::NoModifier, 4, 0},
        {Qt::LeftButton | Qt::RightButton | Qt::MiddleButton, Qt::NoModifier, 7, 0},
        {Qt::BackButton | Qt::ForwardButton, Qt::NoModifier, 0, 0},
        {Qt::NoButton, Qt::ShiftModifier, 0, 1},
        {Qt::NoButton, Qt::ControlModifier, 0, 2},
        {Qt::NoButton, Qt::AltModifier, 0, 4},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 2, 7},
        {Qt::NoButton, Qt::MetaModifier | Qt::KeypadModifier, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared so that each case compares only the move it sent.
        moves.clear();
        // The fractions 0.5 and 0.25 are exact in float, so the position must come through
        // unrounded.
        sendMove(QPointF(10.5, 20.25), c.buttons, c.modifiers);
        EXPECT_EQ(moves, (std::vector<Move>{{c.button, c.shift, 10.5F, 20.25F}}))
            << "buttons " << c.buttons.toInt() << ", modifiers " << c.modifiers.toInt();
    }
}

// An error escaping a handler is reported once and ends the window's handling.
TEST_F(FormWindowTest, HandlerErrorIsReportedAndStopsTheCycles) {
    // The first move is observed and stored; the second makes the observer throw.
    throwOnMove = 1;
    sendMove(QPointF(50, 50), Qt::LeftButton, Qt::NoModifier);
    // The picture after the only cycle that succeeded; no later move may change it.
    const std::vector<std::uint32_t> pictureBefore(window.surface().pixels().begin(),
                                                   window.surface().pixels().end());
    sendMove(QPointF(60, 50), Qt::LeftButton, Qt::NoModifier);
    // A third move shows that the handling stays stopped: the error is not reported a second time
    // and the observer is not called again.
    sendMove(QPointF(70, 50), Qt::LeftButton, Qt::NoModifier);

    EXPECT_EQ(errors,
              std::vector<std::string>{"Cannot write the recording: No space left on device"});
    EXPECT_TRUE(window.failed());
    EXPECT_EQ(moves.size(), 1U);
    EXPECT_TRUE(std::ranges::equal(window.surface().pixels(), pictureBefore))
        << "no cycle ran after the error";
    // A window that has failed no longer loads.
    EXPECT_FALSE(window.raiseLoad());
}

// A recorded session replays, without a window, to the picture the window showed: the
// recording keeps every move that reached the cycle, fractional positions and all.
TEST_F(FormWindowTest, RecordedSessionReplaysToThePictureTheWindowShowed) {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
    // afterwards it names the new folder.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "form-window-test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string file = (folder / "session.events").string();
    {
        // The recorder lives in this block, so it is gone before the file is read back.
        EventRecorder sessionRecorder(file);
        // Started before any move, as the program starts it once the window exists.
        sessionRecorder.start();
        recorder = &sessionRecorder;
        showWindow();
        QWindow* const handle = window.windowHandle();
        QTest::mouseMove(handle, QPoint(300, 200));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        // Twelve steps of (9, 5) end at (408, 260), where the button is released.
        for (int i = 1; i <= 12; ++i) {
            QTest::mouseMove(handle, QPoint(300 + 9 * i, 200 + 5 * i));
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(408, 260));
        sendMove(QPointF(120.3, 80.7), Qt::RightButton, Qt::ShiftModifier);
        sendMove(QPointF(121.1, 80.9), Qt::RightButton | Qt::MiddleButton, Qt::NoModifier);
        // The move outside the client area still reaches the observer and the recording, so the
        // replay must pass over it as the window did.
        sendMove(QPointF(1000.5, -3), Qt::LeftButton, Qt::NoModifier);  // outside: not stored
        sendMove(QPointF(390.25, 250.75), Qt::NoButton, Qt::AltModifier);
        // Cleared while the recorder still exists, so observe never reaches it afterwards.
        recorder = nullptr;
    }

    const std::vector<MouseEvent> events = readEventFile(file);
    // The folder is removed as soon as the file is read, whatever the checks below find.
    std::filesystem::remove_all(folder);
    // Every observed move was recorded, the outside one included, and each comes back with its
    // fractions, button and shift.
    ASSERT_EQ(events.size(), moves.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((Move{events[i].button, events[i].shift, events[i].x, events[i].y}), moves[i]);
    }
    // The replay needs no window, only a surface of the client's size.
    RasterSurface replayed(Form1::kClientWidth, Form1::kClientHeight);
    replayEvents(events, replayed);
    EXPECT_TRUE(std::ranges::equal(replayed.pixels(), window.surface().pixels()));
    // The last move has no button held, yet it still shows red near (390.25, 250.75).
    EXPECT_TRUE(anyPixelNear(replayed, 390, 250, 3, kRed));
}

// The picture that a headless replay of the given moves draws. No moves give the blank window.
std::vector<std::uint32_t> replayed(std::span<const MouseEvent> events) {
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    replayEvents(events, surface);
    return {surface.pixels().begin(), surface.pixels().end()};
}

// Makes count moves with the left button held, then one move without a button at (200, 220). x
// steps by 3 from 40, and y goes through nine levels 7 apart from 200. So zigzag(30) has 31
// events, and move 10 is at (70, 207).
std::vector<MouseEvent> zigzag(std::size_t count) {
    std::vector<MouseEvent> events;
    for (std::size_t i = 0; i < count; ++i) {
        const auto step = static_cast<float>(i);
        events.push_back({40 + 3 * step, 200 + static_cast<float>(i % 9) * 7, 1, 0});
    }
    events.push_back({200, 220, 0, 0});
    return events;
}

// The keys go through the drawing's moves; the picture at each is the replay up to it.
TEST_F(FormWindowTest, KeysStepThroughTheMovesAndPlayThem) {
    showWindow();
    // After these 31 moves the timeline stands at 31, past the last move.
    const std::vector<MouseEvent> events = zigzag(30);
    for (const MouseEvent& event : events) {
        sendMove(QPointF(event.x, event.y), event.button == 1 ? Qt::LeftButton : Qt::NoButton,
                 Qt::NoModifier);
    }
    const std::span<const MouseEvent> all(events);
    // From 31, Left goes to 30, Left to 29, Home to 0, Right to 1 and End to 31; Right at the end
    // stays at 31.
    const struct {
        Qt::Key key;
        std::size_t move;
    } presses[] = {{Qt::Key_Left, 30}, {Qt::Key_Left, 29}, {Qt::Key_Home, 0},
                   {Qt::Key_Right, 1}, {Qt::Key_End, 31},  {Qt::Key_Right, 31}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        QTest::keyClick(&window, press.key);
        EXPECT_EQ(window.timeline().position(), press.move);
        // The picture at each position is the replay of the moves before it; position 0 is the
        // blank window.
        EXPECT_TRUE(std::ranges::equal(window.surface().pixels(), replayed(all.first(press.move))));
    }

    // Space plays from move 0 again, at the window's default speed, to the last move.
    QTest::keyClick(&window, Qt::Key_Space);
    // Playing starts at once on the key press.
    EXPECT_TRUE(window.timeline().playing());
    // qWaitFor processes events while it waits, so the play's timer runs. Five seconds bound a
    // play that never ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.timeline().playing(); }, 5000));
    EXPECT_EQ(window.timeline().position(), events.size());
    EXPECT_TRUE(std::ranges::equal(window.surface().pixels(), replayed(events)));
    EXPECT_EQ(moves.size(), events.size()) << "the observer saw each move once";
    EXPECT_TRUE(errors.empty());
}

// Played moves reach the observer once shown, then the user's; a key pauses the playing.
TEST_F(FormWindowTest, PlaysMovesThenTheUserDrawsOn) {
    showWindow();
    const std::vector<MouseEvent> events = zigzag(40);
    // The window starts playing the 41 moves at speed 50.
    ASSERT_TRUE(window.play(events, 50));
    // Waits until some moves have been shown, so that the pause falls in the middle of the
    // drawing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.timeline().position() >= 5; }, 5000));
    // Space while playing pauses.
    QTest::keyClick(&window, Qt::Key_Space);
    const std::size_t paused = window.timeline().position();
    // 200 ms in which a play still running would have moved on.
    QTest::qWait(200);
    EXPECT_FALSE(window.timeline().playing());
    EXPECT_EQ(window.timeline().position(), paused);
    EXPECT_LT(paused, events.size());
    EXPECT_EQ(moves.size(), paused) << "the moves shown so far";
    EXPECT_TRUE(
        std::ranges::equal(window.surface().pixels(), replayed(std::span(events).first(paused))));

    // A drag over the paused drawing goes on from the last move and keeps every move.
    sendMove(QPointF(500, 100), Qt::LeftButton, Qt::NoModifier);
    std::vector<MouseEvent> all = events;
    all.push_back({500, 100, 1, 0});
    // The pause came at an earlier move, yet the user's move is placed after the whole played
    // drawing: the position and the picture count all 41 moves and then the new one.
    EXPECT_EQ(window.timeline().position(), all.size());
    EXPECT_TRUE(std::ranges::equal(window.surface().pixels(), replayed(all)));
    // The observer has now also seen the moves still unshown at the pause, then the user's move,
    // in order.
    ASSERT_EQ(moves.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(moves[i], (Move{all[i].button, all[i].shift, all[i].x, all[i].y}));
    }
}

// With the query's work shown (--show-query), the window shows what a replay with it shows.
TEST_F(FormWindowTest, ShowingTheQuerysWorkItShowsTheReplaysPicture) {
    // Set before the window is shown, so every cycle draws the query's work.
    window.form().setSettings({.showQuery = true});
    showWindow();
    // Fractional positions, and a last move without a button, whose search box shows in the
    // picture.
    const std::vector<MouseEvent> events = {{100, 100, 1, 0}, {120.5F, 110, 1, 0},
                                            {300, 200, 1, 0}, {310, 230, 1, 0},
                                            {520, 400, 1, 0}, {130.25F, 115.5F, 0, 0}};
    for (const MouseEvent& event : events) {
        sendMove(QPointF(event.x, event.y), event.button == 0 ? Qt::NoButton : Qt::LeftButton,
                 Qt::NoModifier);
    }
    RasterSurface replayed(Form1::kClientWidth, Form1::kClientHeight);
    {
        // The form draws onto a surface of the same size with the same settings. Its block ends
        // before the pictures are compared.
        Form1 form(replayed);
        form.setSettings({.showQuery = true});
        replayEvents(events, form);
    }
    EXPECT_TRUE(std::ranges::equal(replayed.pixels(), window.surface().pixels()));
    // The search box's colour appears within 40 pixels of the last move.
    EXPECT_TRUE(
        anyPixelNear(replayed, 130, 115, 40, RasterSurface::pixelOf(query_view::kSearchBox)));
}

}  // namespace
}  // namespace drawonme
