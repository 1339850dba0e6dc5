#pragma once

// WebPage: the web page's host of Form1, without the browser. It owns the raster surface that
// Form1 draws on and the drawing's timeline: its moves, which the page saves as an event file,
// the move shown and the playing, which the page's controls and keys drive. The browser glue
// (main.cpp) forwards the canvas's pointer moves here and copies canvasPixels() to the canvas once
// per frame after a refresh.
//
// Events reach Form1 in one place, dispatch(), as in the desktop window: Load once, then one
// mouse cycle per move. An exception escaping a handler is reported once, with the error's
// text, and the page handles nothing more.
//
// Beside the canvas the page shows the figures of the tree and of the last cycle's query, the
// time a move takes, and the move shown explained in words (panelText); its switches set what
// every form of the page draws with (setSettings), such as the query's work over the picture.
//
// The page keeps no move without a button: pointing is a look at any move, so that pointing at
// an example or an opened file never renumbers its moves, and only drawing adds moves. Such
// moves store nothing, so the saved moves replay to the same tree. The timeline finds the
// moves that store a point and those that split a node, for the slider's marks and the
// buttons that go to them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/form/form1.h"
#include "app/form/form_settings.h"
#include "app/predict/predict_session.h"
#include "app/timeline/timeline.h"
#include "app/web/rolling_median.h"
#include "app/web/tree_panel.h"
#include "drawing/raster_surface.h"

namespace drawonme {

class WebPage {
  public:
    // Told on every Refresh that the surface has a new picture to show.
    using RefreshHandler = std::function<void()>;
    // Shows a run-time error; the page is stopped by then.
    using ErrorReporter = std::function<void(std::string_view message)>;

    WebPage(RefreshHandler onRefresh, ErrorReporter reportError);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Raises Load. Returns false when its handler failed; the error has been reported then.
    bool load();

    // One move of the pointer over the canvas, to the timeline: kept and its cycle run at the
    // last move, or as the Timeline's rules say at an earlier one. Button adds left 1, right 2
    // and middle 4; Shift adds Shift 1, Ctrl 2 and Alt 4; x and y are client pixels.
    void mouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);

    // Makes an event file's moves the drawing's, replayed from an empty drawing as
    // `draw-on-me --replay` does, and shows its last move: the page goes on from there. When that
    // fails, returns the reason and changes nothing, neither the picture nor the timeline nor the
    // saved moves: a bad file's error ("FILE:LINE: what is wrong"), or "FILE: too large to open
    // here (not enough memory)" when an allocation failed; the page goes on as before.
    [[nodiscard]] std::optional<std::string> openMoves(std::string_view text,
                                                       std::string_view fileName);
    // The same for an example, which plays from its first move from `now` on.
    [[nodiscard]] std::optional<std::string> openExample(std::string_view text,
                                                         std::string_view fileName, double now);
    // The same for the moves a link names, shown paused at `move` (the last when nullopt): an
    // error, changing nothing, when the drawing has more than `maxMoves` moves or fewer than
    // `move`.
    [[nodiscard]] std::optional<std::string> openAt(std::string_view text,
                                                    std::string_view fileName,
                                                    std::optional<std::size_t> move,
                                                    std::size_t maxMoves);

    // Room for a file that the page fills before it opens it: the name's UTF-8 bytes, then the
    // content. Null when there is not that much memory (`size` is a JavaScript number, which
    // may exceed size_t). The last file's room is given back first.
    [[nodiscard]] char* fileBuffer(double size);
    // openMoves and openExample of the file in the buffer, whose name takes its first
    // `nameSize` bytes. The buffer is given back once the file is parsed, whatever the outcome:
    // its bytes, about 20 a move, would otherwise stay in memory that never shrinks. The
    // description at the top of an opened file stays (openedDescription()).
    [[nodiscard]] std::optional<std::string> openBufferedMoves(std::size_t nameSize);
    [[nodiscard]] std::optional<std::string> openBufferedExample(std::size_t nameSize, double now);
    [[nodiscard]] std::optional<std::string> openBufferedAt(std::size_t nameSize,
                                                            std::optional<std::size_t> move,
                                                            std::size_t maxMoves);
    [[nodiscard]] const std::string& openedDescription() const noexcept {
        return m_openedDescription;
    }
    // The bytes the buffer holds on to.
    [[nodiscard]] std::size_t fileBufferCapacity() const noexcept {
        return m_fileBuffer.capacity();
    }

    // The moves of the timeline, all of them, in the event-file format; also after a failure,
    // up to the failing move. Saving them marks the drawing saved.
    [[nodiscard]] std::string savedMoves();
    // The same text, for a link: the drawing stays as saved or unsaved as it was.
    [[nodiscard]] std::string movesText() const;

    // The timeline's controls; each pauses or plays as Timeline says. A move beyond the last
    // shows the last (the slider may ask for a move of a drawing replaced meanwhile by a
    // shorter one); a speed out of range is a programming error of the page, reported as a
    // run-time error.
    void goTo(std::size_t k);
    void stepBack();
    void stepForward();
    void togglePlay(double now);
    // To the next (previous) move that splits a node or stores a point; nothing when none.
    void goToNextSplit();
    void goToPreviousSplit();
    void goToNextStored();
    void goToPreviousStored();
    void setSpeed(double movesPerSecond, double now);
    // Shows the move due while playing; true when the picture changed.
    bool tick(double now);
    // "Undo stroke", "Redo" and "Clear" (app/timeline/timeline.h), each showing the picture of
    // the moves kept; and the pointer's buttons going up, after which a drag starts a stroke.
    void undoStroke();
    void redoStroke();
    void clear();
    void buttonUp();

    // Looking without drawing: while on, each pointer move runs the mouse cycle on the drawing
    // shown and keeps nothing, whatever its buttons, and every picture shows the cursor with
    // its legend (the setting lookCursor, app/form/look_cursor.h). Switched, the picture is
    // drawn again; switched on before any picture, the cursor looks from the client area's
    // centre.
    void setLooking(bool on);
    [[nodiscard]] bool looking() const noexcept { return m_settings.lookCursor; }
    // Moves the cursor by (dx, dy) pixels from where the picture's query is centred, kept within
    // the client area, and looks there.
    void moveCursor(int dx, int dy);

    [[nodiscard]] const Timeline& timeline() const noexcept { return *m_timeline; }
    // How many of the user's moves the drawing has kept since the page loaded: the page reads
    // a file while the canvas takes moves, and sees by this whether the user drew meanwhile.
    [[nodiscard]] std::size_t drawnMoves() const noexcept { return m_drawnMoves; }

    // The settings every form of the page draws with, a drawing opened aside included; the
    // picture shown is drawn again with them, and at another capacity the drawing is built
    // anew up to the move shown. A capacity or search box out of range is a programming error
    // of the page, reported as a run-time error.
    void setSettings(const FormSettings& settings);
    [[nodiscard]] const FormSettings& settings() const noexcept { return m_settings; }

    // Predict, then see (app/predict/predict_session.h): the switch, the question shown and
    // its answers. While a question is shown the canvas takes no moves; the other controls
    // leave it unanswered.
    void setPredict(bool on);
    void answer(std::size_t choice);
    void answerAt(float x, float y);
    void skipQuestion();
    // The mode's text, a line each, "name<TAB>text": "score" ("k of n right"), "feedback"
    // (the words about the last answer, possibly empty), and while a question is shown its
    // "question", its "move", its "kind" (choice, or box when a box on the drawing answers it)
    // and one "choice" line per choice, in order.
    [[nodiscard]] std::string predictText();
    // The tree view (tree_panel.h): showing or hiding it draws the picture shown again. While
    // it is shown, a move without a button first chooses the deepest node holding the pointer,
    // and choosing a node in the view outlines it.
    void setShowTree(bool on);
    void chooseTreeNode(std::size_t index);
    [[nodiscard]] std::span<const double> treeLayout();
    [[nodiscard]] const TreePanel& treePanel() const noexcept { return m_tree; }

    // What the page shows beside the canvas, a line each, "name<TAB>text": the tree's points,
    // nodes and depth; the last query's nodes visited, points tested and points found, and
    // the points a plain list would test; the median time of the last kTimedCycles moves drawn
    // one at a time (the user's, a step forward, playing at most one a frame); then the move
    // shown explained, "explain" lines: its title, then a sentence each; last, while the last
    // cycle was a look, what it found, "look" lines in the same form.
    [[nodiscard]] std::string panelText();

    static constexpr std::size_t kTimedCycles = 31;

    // What the drawing shows: the points stored and the nodes of the tree. Also after a
    // failure, as far as the drawing got.
    [[nodiscard]] std::size_t pointCount();
    [[nodiscard]] std::size_t nodeCount();

    // The surface's pixels as a canvas takes them: 4 bytes a pixel, red, green, blue, alpha,
    // row by row. Valid until the next call.
    [[nodiscard]] std::span<const std::uint8_t> canvasPixels();

    // True once a handler has failed: the page takes no more moves.
    [[nodiscard]] bool failed() const noexcept { return m_failed; }
    [[nodiscard]] const RasterSurface& surface() const noexcept { return m_surface; }
    [[nodiscard]] std::span<const MouseEvent> moves() const noexcept { return m_timeline->moves(); }
    // The moves that split a node, ascending (1 for the first move).
    [[nodiscard]] std::span<const std::size_t> splitMoves() const noexcept {
        return m_timeline->moments().splits();
    }

  private:
    // Runs a handler unless the page has failed; false when it has or the handler fails.
    template <class Handler>
    bool dispatch(const Handler& handler);
    // Runs `handler`, reporting its error as a failure of the page.
    template <class Handler>
    bool run(const Handler& handler);
    void fail(std::string_view message);
    // Runs `go` on the timeline, timed when it drew exactly one move more than before.
    template <class Go>
    void timed(const Go& go);
    // Opens the file in the buffer with `open`, then gives the buffer back.
    std::optional<std::string> openBuffered(
        std::size_t nameSize,
        const std::function<std::optional<std::string>(std::string_view text,
                                                       std::string_view fileName)>& open);
    // Looks (dx, dy) pixels from the last cycle's centre, or the client area's before any.
    void lookBy(int dx, int dy);
    // Reads an event file and makes its moves the timeline's; its error when it is none, or
    // when it has more than `mostMoves` moves (refused before any is replayed).
    std::optional<std::string> replaceMoves(std::string_view text, std::string_view fileName,
                                            std::size_t mostMoves,
                                            const std::function<void(Timeline&)>& then);

    RasterSurface m_surface{Form1::kClientWidth, Form1::kClientHeight};
    FormSettings m_settings;
    std::optional<Form1> m_form;              // with m_settings
    std::optional<Timeline> m_timeline;       // over m_form
    std::optional<PredictSession> m_predict;  // over m_timeline
    std::vector<std::uint32_t> m_canvas;
    std::string m_fileBuffer;
    std::string m_openedDescription;
    ErrorReporter m_reportError;
    bool m_failed = false;
    std::size_t m_drawnMoves = 0;
    using Duration = std::chrono::steady_clock::duration;
    RollingMedian<Duration, kTimedCycles> m_cycleTime;
    TreePanel m_tree;
};

// "0.42 ms": a duration in milliseconds to two decimals, rounded to the nearest (halves up),
// as the page shows the cycle's time.
[[nodiscard]] std::string millisecondsText(std::chrono::steady_clock::duration duration);

}  // namespace drawonme
