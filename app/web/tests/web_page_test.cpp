#include "app/web/web_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/events/event_file.h"
#include "app/events/replay.h"
#include "app/web/tests/failing_allocation.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/runtime_error.h"
#include "quadtree/quad_tree.h"

namespace drawonme {

void PrintTo(const MouseEvent& event, std::ostream* out) {
    *out << "{" << event.x << ", " << event.y << ", button " << event.button << ", shift "
         << event.shift << "}";
}

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A page with its calls counted and its reports kept.
struct Page {
    int refreshes = 0;
    std::vector<std::string> reports;
    std::function<void()> onRefresh = [] {};
    WebPage page{[this] {
                     ++refreshes;
                     onRefresh();
                 },
                 [this](std::string_view message) { reports.emplace_back(message); }};

    void move(const MouseEvent& event) {
        page.mouseMove(event.button, event.shift, event.x, event.y);
    }
};

// A stroke with the left button, one with the right button and Ctrl, and a hover without a
// button that leaves the canvas, at fractional positions.
const std::vector<MouseEvent> kSession = {
    {100.5F, 100.25F, 1, 0}, {120, 110, 1, 0},      {140.75F, 130, 1, 1}, {300, 200, 2, 2},
    {310, 205.5F, 2, 2},     {320, 210, 2, 2},      {500, 400, 0, 0},     {150, 140, 0, 4},
    {-5, 60, 0, 0},          {600.125F, 450, 1, 0}, {130, 120, 0, 0},
};

// The moves of kSession that the page keeps: those with a button. Pointing without one is a
// look at the drawing and adds no move.
std::vector<MouseEvent> kept(const std::vector<MouseEvent>& moves) {
    std::vector<MouseEvent> drawn;
    std::copy_if(moves.begin(), moves.end(), std::back_inserter(drawn),
                 [](const MouseEvent& move) { return move.button > 0; });
    return drawn;
}

std::vector<std::uint32_t> replayed(const std::vector<MouseEvent>& events,
                                    const FormSettings& settings) {
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    Form1 form(surface);
    form.setSettings(settings);
    replayEvents(events, form);
    return {surface.pixels().begin(), surface.pixels().end()};
}

std::vector<std::uint32_t> replayed(const std::vector<MouseEvent>& events, bool showQuery = false) {
    return replayed(events, FormSettings{.showQuery = showQuery});
}

std::vector<std::uint32_t> pixelsOf(const WebPage& page) {
    return {page.surface().pixels().begin(), page.surface().pixels().end()};
}

TEST(WebPage, EachMoveRunsOneCycleAndThePictureIsTheReplays) {
    Page p;
    ASSERT_TRUE(p.page.load());
    EXPECT_EQ(p.refreshes, 0);
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    EXPECT_EQ(p.refreshes, static_cast<int>(kSession.size()));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(kept(kSession)))
        << "pointing without a button adds no move";
    EXPECT_EQ(pixelsOf(p.page), replayed(kSession));
    EXPECT_THAT(p.reports, IsEmpty());
}

TEST(WebPage, CanvasPixelsAreRedGreenBlueAlphaBytesOfEachPixel) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kSession) {
        p.move(event);  // black boxes, black circles and red ones on white
    }
    const std::span<const std::uint32_t> pixels = p.page.surface().pixels();
    const std::span<const std::uint8_t> canvas = p.page.canvasPixels();
    ASSERT_EQ(canvas.size(), pixels.size() * 4);
    bool sawRed = false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t pixel = pixels[i];
        const std::vector<std::uint8_t> expected = {static_cast<std::uint8_t>(pixel >> 16),
                                                    static_cast<std::uint8_t>(pixel >> 8),
                                                    static_cast<std::uint8_t>(pixel), 0xFF};
        ASSERT_EQ(std::vector<std::uint8_t>(canvas.begin() + 4 * i, canvas.begin() + 4 * i + 4),
                  expected)
            << "pixel " << i;
        sawRed = sawRed || pixel == RasterSurface::pixelOf(RGB(255, 0, 0));
    }
    EXPECT_TRUE(sawRed);
}

// The figures the page's description gives: points stored (moves with a button, inside the
// client area) and the tree's nodes, as a replay's tree has them; also for an opened file.
TEST(WebPage, CountsThePointsStoredAndTheNodesOfTheTree) {
    Page p;
    ASSERT_TRUE(p.page.load());
    EXPECT_EQ(p.page.pointCount(), 0U);
    EXPECT_EQ(p.page.nodeCount(), 1U);

    std::vector<MouseEvent> moves;
    for (int i = 0; i < 40; ++i) {
        moves.push_back({10.5F + 15 * static_cast<float>(i), 20.25F + 11 * static_cast<float>(i),
                         static_cast<std::int16_t>(i % 3), 0});
    }
    moves.push_back({-1, 5, 1, 0});      // outside: not stored
    moves.push_back({641, 5, 1, 0});     // on the far edge, outside the half-open area
    moves.push_back({0, 480.5F, 1, 0});  // the near corner is inside
    for (const MouseEvent& event : moves) {
        p.move(event);
    }
    const std::size_t stored = 26 + 1;  // the 26 of the 40 with a button, and the last one
    const auto tree = makeRef<QuadTree>();
    const auto clientArea = makeRef<RectangleClass>();
    clientArea->Init(0, 0, Form1::kClientWidth, Form1::kClientHeight);
    tree->Init(*clientArea);
    for (const MouseEvent& event : moves) {
        const auto point = makeRef<PointClass>();
        point->Init(event.x, event.y);
        if (event.button != 0) {
            tree->Insert(point);
        }
    }
    EXPECT_EQ(p.page.pointCount(), stored);
    EXPECT_EQ(p.page.nodeCount(), tree->nodeCount());
    EXPECT_GT(p.page.nodeCount(), 1U);

    ASSERT_EQ(p.page.openMoves("1 2 1\n3 4 1\n5 6 0\n", "two.events"), std::nullopt);
    EXPECT_EQ(p.page.pointCount(), 2U);
    EXPECT_EQ(p.page.nodeCount(), 1U);
}

TEST(WebPage, SavedMovesAreTheEventFileOfTheMovesSinceLoad) {
    Page p;
    ASSERT_TRUE(p.page.load());
    EXPECT_EQ(p.page.savedMoves(), "");
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    const std::string saved = p.page.savedMoves();
    EXPECT_THAT(parseEvents(saved, "saved.events"), ElementsAreArray(kept(kSession)));
    EXPECT_EQ(saved.substr(0, saved.find('\n') + 1), "100.5 100.25 1 0\n");
}

TEST(WebPage, OpenMovesReplaysTheFileFromAnEmptyDrawingAndGoesOnFromThere) {
    Page p;
    ASSERT_TRUE(p.page.load());
    p.move({50, 50, 1, 0});  // a point the opened drawing must not have
    const std::vector<MouseEvent> file(kSession.begin(), kSession.begin() + 6);
    std::string text = "# a drawing\r\n";
    for (const MouseEvent& event : file) {
        text += formatEvent(event);
    }

    const int refreshesBefore = p.refreshes;
    EXPECT_EQ(p.page.openMoves(text, "drawing.events"), std::nullopt);
    EXPECT_GT(p.refreshes, refreshesBefore);
    EXPECT_EQ(pixelsOf(p.page), replayed(file));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(file));

    for (auto event = kSession.begin() + 6; event != kSession.end(); ++event) {
        p.move(*event);
    }
    EXPECT_EQ(pixelsOf(p.page), replayed(kSession));
    EXPECT_THAT(parseEvents(p.page.savedMoves(), "saved"), ElementsAreArray(kept(kSession)));
}

TEST(WebPage, OpenMovesOfAnEmptyFileLeavesAnEmptyDrawing) {
    Page p;
    ASSERT_TRUE(p.page.load());
    p.move({50, 50, 1, 0});
    EXPECT_EQ(p.page.openMoves("# nothing yet\n", "empty.events"), std::nullopt);
    EXPECT_EQ(pixelsOf(p.page), replayed({}));
    EXPECT_THAT(p.page.moves(), IsEmpty());
    p.move({60, 60, 0, 0});
    EXPECT_EQ(pixelsOf(p.page), replayed({{60, 60, 0, 0}}));
}

TEST(WebPage, OpenMovesOfABadFileGivesItsErrorAndChangesNothing) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    const std::vector<std::uint32_t> before = pixelsOf(p.page);
    const int refreshesBefore = p.refreshes;

    EXPECT_EQ(p.page.openMoves("1 2 1\n3 4 1\nfive 6 1\n", "bad.events"),
              "bad.events:3: x \"five\" is not a number");
    EXPECT_EQ(pixelsOf(p.page), before);
    EXPECT_THAT(p.page.moves(), ElementsAreArray(kept(kSession)));
    EXPECT_EQ(p.refreshes, refreshesBefore);
    EXPECT_FALSE(p.page.failed());
    EXPECT_THAT(p.reports, IsEmpty());

    // And the page goes on as before.
    p.move({1, 1, 1, 0});
    std::vector<MouseEvent> all = kept(kSession);
    all.push_back({1, 1, 1, 0});
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
}

// What a page shows and keeps, to see that a failure changed none of it.
struct PageState {
    std::vector<std::uint32_t> pixels;
    std::size_t points;
    std::size_t nodes;
    std::vector<MouseEvent> moves;
    std::size_t position;
    bool playing;
    double speed;
    bool unsavedDrawing;
    std::string panel;  // the figures of the tree and of the last query, the log

    explicit PageState(WebPage& page)
        : pixels(pixelsOf(page)),
          points(page.pointCount()),
          nodes(page.nodeCount()),
          moves(page.moves().begin(), page.moves().end()),
          position(page.timeline().position()),
          playing(page.timeline().playing()),
          speed(page.timeline().speed()),
          unsavedDrawing(page.timeline().hasUnsavedDrawing()),
          panel(page.panelText()) {}
    friend bool operator==(const PageState&, const PageState&) = default;
};

std::string eventFile(std::span<const MouseEvent> events) {
    std::string text;
    for (const MouseEvent& event : events) {
        text += formatEvent(event);
    }
    return text;
}

// A page that drew kSession, went back to its fifth move and plays at 7 moves a second.
void drawAndGoBack(Page& p) {
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    p.page.setSpeed(7, 0);
    p.page.goTo(5);
}

// Opening a file makes its drawing aside and swaps it in only when complete: whichever
// allocation fails (reading the file, the tree, the picture, the timeline), the page shows the
// reason, keeps its picture, its tree and its timeline, and goes on as before.
TEST(WebPage, OpenMovesThatRunsOutOfMemoryChangesNothing) {
    Page p;
    drawAndGoBack(p);
    const PageState before(p.page);
    const int refreshesBefore = p.refreshes;
    const std::vector<MouseEvent> file(kSession.begin() + 2, kSession.end());
    const std::string text = "# from the third move on\n" + eventFile(file);

    long allocations = 0;
    for (;; ++allocations) {
        SCOPED_TRACE("allocation " + std::to_string(allocations) + " fails");
        failAllocationAfter(allocations);
        const std::optional<std::string> error = p.page.openMoves(text, "drawing.events");
        if (!stopFailingAllocations()) {
            EXPECT_EQ(error, std::nullopt);
            break;
        }
        EXPECT_EQ(error, "drawing.events: too large to open here (not enough memory)");
        ASSERT_TRUE(PageState(p.page) == before);
        EXPECT_EQ(p.refreshes, refreshesBefore);
        EXPECT_FALSE(p.page.failed());
        EXPECT_THAT(p.reports, IsEmpty());
    }
    EXPECT_GT(allocations, 0);
    // With memory enough, the file opens at its last move, the speed kept; the page goes on
    // from its drawing, and saves the file's moves and the new one.
    EXPECT_EQ(p.refreshes, refreshesBefore + 1);
    EXPECT_EQ(pixelsOf(p.page), replayed(file));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(file));
    EXPECT_EQ(p.page.timeline().position(), file.size());
    EXPECT_EQ(p.page.timeline().speed(), 7);
    EXPECT_FALSE(p.page.timeline().hasUnsavedDrawing());
    // Its figures and log are the file's, as a page that never drew shows them.
    {
        Page fresh;
        ASSERT_TRUE(fresh.page.load());
        ASSERT_EQ(fresh.page.openMoves(text, "drawing.events"), std::nullopt);
        const auto withoutCycleTime = [](std::string panel) {
            const std::size_t cycle = panel.find("cycle\t");
            return panel.erase(cycle, panel.find('\n', cycle) - cycle);
        };
        EXPECT_EQ(withoutCycleTime(p.page.panelText()), withoutCycleTime(fresh.page.panelText()));
    }  // the main window is p's again
    p.move({1, 1, 1, 0});
    std::vector<MouseEvent> all = file;
    all.push_back({1, 1, 1, 0});
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
    EXPECT_EQ(p.page.savedMoves(), eventFile(all));
}

// Every way a file can fail to open leaves the page as it was, the move shown and the moves
// it saves included, and it goes on drawing.
TEST(WebPage, AFileThatCannotBeOpenedChangesNothing) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"1 2 1\n3 4 1\nfive 6 1\n", "in.events:3: x \"five\" is not a number"},
        {eventFile(kSession) + "1 2", "in.events:12: expected x y button [shift], found 2 fields"},
        {"1 2 1\n" + std::string(kLongestEventLine + 1, '#'),
         "in.events:2: the line is longer than 4194304 bytes"},
    };
    Page p;
    drawAndGoBack(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const PageState before(p.page);
        EXPECT_EQ(p.page.openMoves(c.text, "in.events"), c.error);
        EXPECT_TRUE(PageState(p.page) == before);
        EXPECT_EQ(p.page.openExample(c.text, "in.events", 3.0), c.error);
        EXPECT_TRUE(PageState(p.page) == before);
    }
    EXPECT_EQ(p.page.savedMoves(), eventFile(kept(kSession)));
    p.move({1, 1, 1, 0});
    std::vector<MouseEvent> all = kept(kSession);
    all.push_back({1, 1, 1, 0});
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
    EXPECT_THAT(p.reports, IsEmpty());
}

// The controls drive the timeline: each picture is the replay of the moves up to the one shown,
// and an example plays from its first move by the page's clock.
TEST(WebPage, TheControlsGoThroughTheMovesAndAnExamplePlays) {
    Page p;
    ASSERT_TRUE(p.page.load());
    std::string text = "# An example.\n";
    for (const MouseEvent& event : kSession) {
        text += formatEvent(event);
    }
    ASSERT_EQ(p.page.openExample(text, "example.events", 10.0), std::nullopt);
    EXPECT_TRUE(p.page.timeline().playing());
    EXPECT_EQ(p.page.timeline().position(), 0U);
    p.page.setSpeed(4, 10.0);
    EXPECT_TRUE(p.page.tick(11.0));
    EXPECT_EQ(p.page.timeline().position(), 4U);
    const std::span<const MouseEvent> all(kSession);
    EXPECT_EQ(pixelsOf(p.page), replayed({all.begin(), all.begin() + 4}));

    p.page.togglePlay(11.0);
    EXPECT_FALSE(p.page.tick(20.0)) << "paused";
    p.page.stepBack();
    EXPECT_EQ(pixelsOf(p.page), replayed({all.begin(), all.begin() + 3}));
    p.page.goTo(kSession.size());
    p.page.stepForward();
    EXPECT_EQ(p.page.timeline().position(), kSession.size());
    EXPECT_EQ(pixelsOf(p.page), replayed(kSession));
    p.page.goTo(2);
    EXPECT_EQ(pixelsOf(p.page), replayed({all.begin(), all.begin() + 2}));

    // A bad example changes nothing, the move shown included.
    EXPECT_EQ(p.page.openExample("1 2 3 4 5\n", "bad.events", 30.0),
              "bad.events:1: expected x y button [shift], found 5 fields");
    EXPECT_EQ(p.page.timeline().position(), 2U);
    EXPECT_EQ(pixelsOf(p.page), replayed({all.begin(), all.begin() + 2}));
    EXPECT_THAT(p.reports, IsEmpty());
}

// The slider goes to its move at the next frame: a shorter drawing opened in between (here
// 2 moves after 1,000) shows its last move, and the page goes on.
TEST(WebPage, AMoveBeyondTheLastShowsTheLast) {
    Page p;
    ASSERT_TRUE(p.page.load());
    std::string longer;
    for (int i = 0; i < 1000; ++i) {
        longer += formatEvent({static_cast<float>(i % 640), static_cast<float>(i % 480), 1, 0});
    }
    ASSERT_EQ(p.page.openMoves(longer, "long.events"), std::nullopt);
    const std::vector<MouseEvent> shorter(kSession.begin(), kSession.begin() + 2);
    ASSERT_EQ(p.page.openMoves(formatEvent(shorter[0]) + formatEvent(shorter[1]), "short.events"),
              std::nullopt);
    p.page.goTo(900);
    EXPECT_FALSE(p.page.failed());
    EXPECT_THAT(p.reports, IsEmpty());
    EXPECT_EQ(p.page.timeline().position(), 2U);
    EXPECT_EQ(pixelsOf(p.page), replayed(shorter));
    p.move({1, 1, 1, 0});
    EXPECT_EQ(p.page.timeline().size(), 3U);
}

// A file handed in through the buffer is opened from there, and the buffer's room is given
// back once the file is parsed, whether it opened or not; an opened file's description stays.
TEST(WebPage, TheBufferIsGivenBackAfterAnOpen) {
    Page p;
    ASSERT_TRUE(p.page.load());
    const auto handIn = [&p](std::string_view name, std::string_view text) {
        char* const room = p.page.fileBuffer(static_cast<double>(name.size() + text.size()));
        EXPECT_NE(room, nullptr);
        std::copy(name.begin(), name.end(), room);
        std::copy(text.begin(), text.end(), room + name.size());
        EXPECT_GE(p.page.fileBufferCapacity(), name.size() + text.size());
        return name.size();
    };
    std::string text = "# Many moves.\n";
    for (int i = 0; i < 2000; ++i) {
        text += formatEvent({static_cast<float>(i % 640), 100, 1, 0});
    }
    EXPECT_EQ(p.page.openBufferedMoves(handIn("many.events", text)), std::nullopt);
    EXPECT_EQ(p.page.fileBufferCapacity(), std::string().capacity());
    EXPECT_EQ(p.page.timeline().size(), 2000U);
    EXPECT_EQ(p.page.openedDescription(), "Many moves.");

    EXPECT_EQ(p.page.openBufferedExample(handIn("bad.events", text + "x\n"), 0),
              "bad.events:2002: expected x y button [shift], found 1 field");
    EXPECT_EQ(p.page.fileBufferCapacity(), std::string().capacity());
    EXPECT_EQ(p.page.timeline().size(), 2000U);
    EXPECT_EQ(p.page.fileBuffer(-1), nullptr);
}

// A drag over an earlier move goes on from the last one; saving keeps every move and marks
// the drawing saved.
TEST(WebPage, ADragOverAnEarlierMoveLosesNoMove) {
    Page p;
    ASSERT_TRUE(p.page.load());
    ASSERT_EQ(p.page.openMoves(p.page.savedMoves(), "none.events"), std::nullopt);
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    EXPECT_TRUE(p.page.timeline().hasUnsavedDrawing());
    std::vector<MouseEvent> all = kept(kSession);
    EXPECT_EQ(p.page.drawnMoves(), all.size());
    p.page.goTo(3);
    p.move({410, 310, 0, 0});  // a look at move 3: not kept, not counted
    EXPECT_EQ(p.page.drawnMoves(), all.size());
    p.move({400, 300, 1, 0});
    EXPECT_EQ(p.page.drawnMoves(), all.size() + 1);
    all.push_back({400, 300, 1, 0});
    EXPECT_THAT(parseEvents(p.page.savedMoves(), "saved"), ElementsAreArray(all));
    EXPECT_FALSE(p.page.timeline().hasUnsavedDrawing());
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
}

// The page's Undo stroke, Redo and Clear act on its timeline: what "Save moves" then saves is
// what the timeline holds, and the picture is its replay. The page's word that the button went
// up splits two drags with no move between them (two touches) into two strokes.
TEST(WebPage, UndoRedoAndClearChangeWhatIsSaved) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    const std::vector<MouseEvent> touches = {{50, 50, 1, 0}, {60, 55, 1, 0}, {200, 50, 1, 0}};
    p.page.buttonUp();
    p.move(touches[0]);
    p.move(touches[1]);
    p.page.buttonUp();
    p.move(touches[2]);
    std::vector<MouseEvent> all = kept(kSession);
    all.insert(all.end(), touches.begin(), touches.end());
    const std::vector<MouseEvent> firstTouch(all.begin(), all.end() - 1);
    p.page.undoStroke();
    EXPECT_THAT(parseEvents(p.page.savedMoves(), "saved"), ElementsAreArray(firstTouch));
    EXPECT_EQ(pixelsOf(p.page), replayed(firstTouch));
    p.page.redoStroke();
    EXPECT_THAT(parseEvents(p.page.savedMoves(), "saved"), ElementsAreArray(all));
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
    p.page.clear();
    EXPECT_EQ(p.page.savedMoves(), "");
    EXPECT_EQ(pixelsOf(p.page), replayed({}));
    EXPECT_EQ(p.page.pointCount(), 0U);
    EXPECT_THAT(p.reports, IsEmpty());
}

// The picture of a look at (x, y) after `moves`, with the cursor of looking drawn.
std::vector<std::uint32_t> lookedAt(std::vector<MouseEvent> moves, float x, float y) {
    RasterSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    Form1 form(surface);
    form.setSettings({.lookCursor = true});
    moves.push_back({x, y, 0, 0});
    replayEvents(moves, form);
    return {surface.pixels().begin(), surface.pixels().end()};
}

// Looking, a move runs its cycle on the drawing shown, with or without a button, at the last
// move or an earlier one, and keeps nothing: the moves, the points and what is unsaved stay.
TEST(WebPage, LookingShowsEachMoveAndKeepsNone) {
    Page p;
    ASSERT_TRUE(p.page.load());
    const std::vector<MouseEvent> first(kSession.begin(), kSession.begin() + 6);
    for (const MouseEvent& event : first) {
        p.move(event);
    }
    ASSERT_FALSE(p.page.savedMoves().empty());
    const std::size_t points = p.page.pointCount();
    p.page.setLooking(true);
    for (const MouseEvent& look : {MouseEvent{400, 300, 1, 0}, MouseEvent{305, 203, 0, 0}}) {
        p.move(look);
        EXPECT_EQ(pixelsOf(p.page), lookedAt(first, look.x, look.y));
    }
    p.page.goTo(2);
    p.move({120, 112, 2, 0});
    EXPECT_EQ(pixelsOf(p.page), lookedAt({kSession[0], kSession[1]}, 120, 112));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(first));
    EXPECT_FALSE(p.page.timeline().hasUnsavedDrawing());
    p.page.goTo(first.size());
    EXPECT_EQ(p.page.pointCount(), points);

    p.page.setLooking(false);
    const MouseEvent drawnAgain{500, 400, 1, 0};
    p.move(drawnAgain);
    std::vector<MouseEvent> withIt = first;
    withIt.push_back(drawnAgain);
    EXPECT_THAT(p.page.moves(), ElementsAreArray(withIt));
}

// Looking from the keyboard: switched on before any picture, the cursor shows at the centre;
// each step moves it from where the last query was centred, a pointer's look included, and
// stops at the client area's edges. Switched off, the picture is the plain one again.
TEST(WebPage, TheCursorMovesByStepsWithinTheClientAreaAndEachPositionLooks) {
    Page p;
    ASSERT_TRUE(p.page.load());
    p.page.setLooking(true);
    EXPECT_EQ(pixelsOf(p.page), lookedAt({}, 320, 240));
    const std::vector<MouseEvent> drawn(kSession.begin(), kSession.begin() + 6);
    p.page.setLooking(false);
    for (const MouseEvent& event : drawn) {
        p.move(event);
    }
    p.page.setLooking(true);
    EXPECT_EQ(pixelsOf(p.page), lookedAt(drawn, 320, 210)) << "the last move, with the cursor";
    struct Step {
        int dx;
        int dy;
        float x;
        float y;
    };
    const Step steps[] = {
        {1, 0, 321, 210},  {0, -10, 321, 200}, {-1000, 0, 0, 200},
        {0, 1000, 0, 480}, {10, 10, 10, 480},  {1000, -1000, 640, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.dx << ", " << step.dy);
        p.page.moveCursor(step.dx, step.dy);
        EXPECT_EQ(pixelsOf(p.page), lookedAt(drawn, step.x, step.y));
    }
    p.move({100.25F, 50.5F, 1, 0});
    p.page.moveCursor(-1, 1);
    EXPECT_EQ(pixelsOf(p.page), lookedAt(drawn, 99.25F, 51.5F));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(drawn));

    p.page.setLooking(false);
    std::vector<MouseEvent> plain = drawn;
    plain.push_back({99.25F, 51.5F, 0, 0});
    EXPECT_EQ(pixelsOf(p.page), replayed(plain));
}

// A run-time error inside a cycle (here the browser's side of Refresh failing) is reported
// once with its text; the page then takes no more moves or files, and can still save the
// moves up to the failing one.
TEST(WebPage, ARunTimeErrorIsReportedOnceAndStopsThePage) {
    Page p;
    ASSERT_TRUE(p.page.load());
    p.onRefresh = [&p] {
        if (p.refreshes == 3) {
            throw RuntimeError("the canvas is gone");
        }
    };
    for (const MouseEvent& event : kSession) {
        p.move(event);
    }
    EXPECT_THAT(p.reports, ElementsAreArray({"the canvas is gone"}));
    EXPECT_TRUE(p.page.failed());
    EXPECT_EQ(p.refreshes, 3);
    const std::vector<MouseEvent> upToTheFailure(kSession.begin(), kSession.begin() + 3);
    EXPECT_THAT(p.page.moves(), ElementsAreArray(upToTheFailure));
    EXPECT_THAT(parseEvents(p.page.savedMoves(), "saved"), ElementsAreArray(upToTheFailure));

    EXPECT_EQ(p.page.openMoves("1 2 1\n", "more.events"), std::nullopt);
    EXPECT_THAT(p.page.moves(), ElementsAreArray(upToTheFailure));
    EXPECT_EQ(p.refreshes, 3);
    EXPECT_EQ(p.reports.size(), 1U);
}

// The switch draws the query's work over the last picture at once, and every picture after,
// as `draw-on-me --replay --show-query` does; switched off, the picture is the window's again.
// Opening moves keeps the switch as it is.
TEST(WebPage, TheSwitchShowsTheQuerysWorkAsTheReplayWithShowQuery) {
    Page p;
    ASSERT_TRUE(p.page.load());
    p.page.setSettings({.showQuery = true});  // before the first move: nothing to draw yet
    EXPECT_EQ(p.refreshes, 0);
    const std::vector<MouseEvent> first(kSession.begin(), kSession.begin() + 5);
    for (const MouseEvent& event : first) {
        p.move(event);
    }
    EXPECT_EQ(pixelsOf(p.page), replayed(first, true));
    p.page.setSettings({.showQuery = false});
    EXPECT_EQ(pixelsOf(p.page), replayed(first));
    EXPECT_EQ(p.refreshes, 6);
    p.page.setSettings({.showQuery = true});
    EXPECT_EQ(pixelsOf(p.page), replayed(first, true));
    for (auto event = kSession.begin() + 5; event != kSession.end(); ++event) {
        p.move(*event);
    }
    EXPECT_EQ(pixelsOf(p.page), replayed(kSession, true));
    EXPECT_THAT(p.page.moves(), ElementsAreArray(kept(kSession))) << "a redraw is not a move";

    std::string text;
    for (const MouseEvent& event : first) {
        text += formatEvent(event);
    }
    EXPECT_EQ(p.page.openMoves(text, "first.events"), std::nullopt);
    EXPECT_EQ(pixelsOf(p.page), replayed(first, true));
}

// The time a move takes is rounded to its two decimals, never cut.
TEST(WebPage, TheCycleTimeIsRoundedToHundredthsOfAMillisecond) {
    using std::chrono::microseconds;
    using std::chrono::nanoseconds;
    const std::vector<std::pair<std::chrono::steady_clock::duration, std::string>> cases = {
        {microseconds(0), "0.00 ms"},        {microseconds(4), "0.00 ms"},
        {microseconds(5), "0.01 ms"},        {microseconds(1234), "1.23 ms"},
        {microseconds(1235), "1.24 ms"},     {microseconds(1999), "2.00 ms"},
        {nanoseconds(4'999'999), "5.00 ms"}, {microseconds(123'456'789), "123456.79 ms"},
    };
    for (const auto& [duration, text] : cases) {
        EXPECT_EQ(millisecondsText(duration), text) << duration.count();
    }
}

// The panel: the tree's figures, the last query's against a plain list's, the time a move
// takes, and the move shown explained in words.
TEST(WebPage, ThePanelGivesTheFiguresTheTimeAndTheMoveExplained) {
    Page p;
    ASSERT_TRUE(p.page.load());
    EXPECT_EQ(p.page.panelText(),
              "points\t0\nnodes\t1\ndepth\t0\nvisited\t0\ntested\t0\nfound\t0\nlist\t0\n"
              "cycle\tnot measured yet\nexplain\tNo move yet\nexplain\tThe drawing is empty.\n");
    for (const float x : {100.0F, 110.0F, 120.0F, 130.0F}) {
        p.move({x, 100, 1, 0});
    }
    p.move({400, 300, 1, 0});  // the fifth point splits the root
    const std::string split = p.page.panelText();
    EXPECT_THAT(split, ::testing::HasSubstr(
                           "\nexplain\tMove 5\nexplain\tThe root held 4 points, so it split "
                           "into four quarters; its 4 points stay in it; the new point (400, 300) "
                           "went down to its south-east quarter: stored at depth 1.\nexplain\tThe "
                           "search box meets 2 of 5 boxes; 3 boxes were skipped without looking "
                           "at their points; 5 points tested, 1 inside.\n"));
    p.move({105, 102, 0, 0});  // a look near the first four
    const std::string panel = p.page.panelText();
    const std::string figures = panel.substr(0, panel.find("cycle\t"));
    EXPECT_EQ(figures, "points\t5\nnodes\t5\ndepth\t1\nvisited\t2\ntested\t4\nfound\t4\nlist\t5\n");
    // "cycle<TAB>0.42 ms": milliseconds to two decimals.
    const std::size_t cycle = panel.find("cycle\t") + 6;
    const std::string time = panel.substr(cycle, panel.find('\n', cycle) - cycle);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    ASSERT_GE(time.size(), 7U) << time;
    EXPECT_TRUE(time.ends_with(" ms") && time[time.size() - 6] == '.' &&
                isDigit(time[time.size() - 5]) && isDigit(time[time.size() - 4]) &&
                std::all_of(time.begin(), time.end() - 6, isDigit))
        << time;
    // The move shown keeps its words; the look is said apart, after them.
    const std::string moveWords = split.substr(split.find("\nexplain\t"));
    EXPECT_THAT(panel,
                ::testing::EndsWith(
                    moveWords + "look\tPointer at move 5, not kept\nlook\tNo button held: "
                                "nothing stored.\nlook\tThe search box meets 2 of 5 boxes; 3 boxes "
                                "were skipped without looking at their points; 4 points tested, 4 "
                                "inside.\n"));
    p.move({420, 310, 1, 0});  // a move again: no look to tell
    EXPECT_EQ(p.page.panelText().find("\nlook\t"), std::string::npos);
}

// An example's moves played one a frame are timed as the user's are: the figure is there
// after an example, not only after drawing.
TEST(WebPage, TimesTheMovesPlayedOneAtATime) {
    Page p;
    ASSERT_TRUE(p.page.load());
    ASSERT_EQ(p.page.openExample(eventFile(kSession), "example.events", 0), std::nullopt);
    p.page.setSpeed(10, 0);
    EXPECT_TRUE(p.page.tick(0.1));
    EXPECT_THAT(p.page.panelText(), ::testing::Not(::testing::HasSubstr("not measured yet")));
}

// A link opens its drawing paused at the move it names, with the words of that move, as going
// there by hand does; a link past the end or beyond what links hold changes nothing.
TEST(WebPage, OpensALinksDrawingAtItsMoveOrSaysWhyNot) {
    Page p;
    ASSERT_TRUE(p.page.load());
    const std::string text = eventFile(kSession);
    ASSERT_EQ(p.page.openAt(text, "link", 5, 100), std::nullopt);
    EXPECT_FALSE(p.page.timeline().playing());
    EXPECT_EQ(p.page.timeline().position(), 5U);
    const std::span<const MouseEvent> all(kSession);
    EXPECT_EQ(pixelsOf(p.page), replayed({all.begin(), all.begin() + 5}));
    Page byHand;
    ASSERT_TRUE(byHand.page.load());
    ASSERT_EQ(byHand.page.openExample(text, "link", 0), std::nullopt);
    byHand.page.goTo(kSession.size());
    byHand.page.goTo(5);
    const auto words = [](WebPage& page) {
        const std::string panel = page.panelText();
        return panel.substr(panel.find("explain\t"));
    };
    EXPECT_EQ(words(p.page), words(byHand.page));

    ASSERT_EQ(p.page.openAt(text, "link", std::nullopt, 100), std::nullopt);
    EXPECT_EQ(p.page.timeline().position(), kSession.size()) << "no move: the last";
    p.page.goTo(3);
    const PageState before(p.page);
    EXPECT_EQ(p.page.openAt(text, "link", 12, 100), "link: there is no move 12, only 11");
    EXPECT_EQ(p.page.openAt(text, "link", 2, 10),
              "link: more than 10 moves, more than a link holds");
    // Refused at the move past the most, before a later line is read: its fault is not seen.
    EXPECT_EQ(p.page.openAt("1 2 1\n3 4 1\n5 6 1\nx 2 1\n", "link", 1, 2),
              "link: more than 2 moves, more than a link holds");
    EXPECT_EQ(p.page.openAt("1 2 1\nx 2 1\n", "link", 1, 10), "link:2: x \"x\" is not a number");
    EXPECT_TRUE(PageState(p.page) == before);
}

// The moves that split a node: the slider's marks, and where the split buttons go.
TEST(WebPage, KnowsTheMovesThatSplitANode) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const float x : {100.0F, 110.0F, 120.0F, 130.0F, 400.0F}) {
        p.move({x, 100, 1, 0});
    }
    EXPECT_THAT(p.page.splitMoves(), ElementsAreArray({std::size_t{5}}));
    p.page.goTo(0);
    p.page.goToNextSplit();
    EXPECT_EQ(p.page.timeline().position(), 5U);
    p.page.goToPreviousStored();
    EXPECT_EQ(p.page.timeline().position(), 4U);
    ASSERT_EQ(p.page.openMoves("1 2 1\n", "one.events"), std::nullopt);
    EXPECT_THAT(p.page.splitMoves(), IsEmpty()) << "an opened drawing's own";
}

// The settings to try: another capacity builds the drawing anew at the move shown, another
// search box and the nearest point only draw the picture again; the picture is the replay's
// with the same settings.
TEST(WebPage, OtherSettingsKeepTheMoveShownAndDrawTheReplaysPicture) {
    std::vector<MouseEvent> moves;
    for (int i = 0; i < 40; ++i) {
        moves.push_back(
            {20.0F + 13.0F * static_cast<float>(i), 30.0F + 9.5F * static_cast<float>(i), 1, 0});
    }
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& move : moves) {
        p.move(move);
    }
    p.page.goTo(25);
    const std::vector<MouseEvent> first(moves.begin(), moves.begin() + 25);
    FormSettings settings;
    for (const auto& change : std::vector<std::function<void(FormSettings&)>>{
             [](FormSettings& s) { s.capacity = 1; },
             [](FormSettings& s) {
                 s.querySize = {200, 150};
             },
             [](FormSettings& s) { s.nearest = true; },
             [](FormSettings& s) { s.capacity = 8; },
         }) {
        change(settings);
        p.page.setSettings(settings);
        EXPECT_EQ(p.page.timeline().position(), 25U);
        EXPECT_EQ(p.page.moves().size(), moves.size());
        EXPECT_EQ(pixelsOf(p.page), replayed(first, settings));
    }
    EXPECT_THAT(p.reports, IsEmpty());
}

// A capacity or a search box out of range is the page's fault: reported, nothing drawn.
TEST(WebPage, SettingsOutOfRangeAreReported) {
    const std::vector<std::function<void(FormSettings&)>> bad = {
        [](FormSettings& s) { s.capacity = 0; },
        [](FormSettings& s) { s.capacity = 9; },
        [](FormSettings& s) { s.querySize = {0, 60}; },
        [](FormSettings& s) { s.querySize = {642, 60}; },
        [](FormSettings& s) { s.querySize = {80, 482}; },
    };
    for (const auto& change : bad) {
        Page p;
        ASSERT_TRUE(p.page.load());
        FormSettings settings;
        change(settings);
        p.page.setSettings(settings);
        EXPECT_EQ(p.reports.size(), 1U);
        EXPECT_EQ(p.page.settings(), FormSettings{});
    }
}

// Predict, then see: the page's calls reach the mode, its text lists the question, and the
// canvas takes no moves while a question is shown.
TEST(WebPage, PredictAsksBeforeTheFirstSplitAndTheCanvasWaitsForTheAnswer) {
    const std::vector<MouseEvent> moves = {{10, 10, 1, 0}, {20, 10, 1, 0},   {30, 10, 1, 0},
                                           {40, 10, 1, 0}, {400, 300, 1, 0}, {300, 200, 0, 0}};
    std::string file;
    for (const MouseEvent& move : moves) {
        file += formatEvent(move);
    }
    Page p;
    ASSERT_TRUE(p.page.load());
    ASSERT_EQ(p.page.openMoves(file, "five.events"), std::nullopt);
    p.page.goTo(0);
    p.page.setPredict(true);
    EXPECT_EQ(p.page.predictText(), "score\t0 of 0 right\nfeedback\t\n");
    for (int step = 0; step < 5; ++step) {
        p.page.stepForward();
    }
    EXPECT_EQ(p.page.timeline().position(), 4U);
    EXPECT_EQ(p.page.predictText(),
              "score\t0 of 0 right\nfeedback\t\nquestion\tWill this point split a box?\n"
              "move\t5\nkind\tchoice\nchoice\tYes, a box splits\nchoice\tNo, no box splits\n");
    p.move({200, 200, 1, 0});
    p.page.answerAt(400, 300);  // a box answers only where the point goes
    EXPECT_EQ(p.page.moves().size(), moves.size());
    EXPECT_EQ(p.page.timeline().position(), 4U);
    p.page.answer(0);
    EXPECT_EQ(p.page.timeline().position(), 5U);
    EXPECT_THAT(p.page.predictText(),
                ::testing::StartsWith("score\t1 of 1 right\nfeedback\tRight: "));
    EXPECT_EQ(pixelsOf(p.page), replayed({moves.begin(), moves.begin() + 5}));
    EXPECT_THAT(p.reports, IsEmpty());
}

// A view switched on or off while a question is shown keeps the question; a new capacity or
// search box plans the questions anew, so the question shown is left.
TEST(WebPage, PredictKeepsItsQuestionThroughAViewButNotThroughAnotherTree) {
    struct Case {
        const char* name;
        std::function<void(FormSettings&)> change;
        bool keepsQuestion;
    };
    const Case cases[] = {
        {"the query's work", [](FormSettings& s) { s.showQuery = true; }, true},
        {"the nearest point", [](FormSettings& s) { s.nearest = true; }, true},
        {"depth shading", [](FormSettings& s) { s.showDepth = true; }, true},
        {"another capacity", [](FormSettings& s) { s.capacity = 2; }, false},
        {"another search box", [](FormSettings& s) { s.querySize.width = 100; }, false},
    };
    const std::vector<MouseEvent> moves = {
        {10, 10, 1, 0}, {20, 10, 1, 0}, {30, 10, 1, 0}, {40, 10, 1, 0}, {400, 300, 1, 0}};
    std::string file;
    for (const MouseEvent& move : moves) {
        file += formatEvent(move);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        ASSERT_TRUE(p.page.load());
        ASSERT_EQ(p.page.openMoves(file, "five.events"), std::nullopt);
        p.page.goTo(0);
        p.page.setPredict(true);
        while (p.page.predictText().find("question\t") == std::string::npos &&
               p.page.timeline().position() < moves.size()) {
            p.page.stepForward();
        }
        const std::string asked = p.page.predictText();
        ASSERT_NE(asked.find("question\t"), std::string::npos);
        FormSettings settings = p.page.settings();
        c.change(settings);
        p.page.setSettings(settings);
        EXPECT_EQ(p.page.predictText() == asked, c.keepsQuestion) << p.page.predictText();
        EXPECT_THAT(p.reports, IsEmpty());
    }
}

}  // namespace
}  // namespace drawonme

namespace drawonme {
namespace {

// The first split: four points in the root's north-west, a fifth in its south-east.
const std::vector<MouseEvent> kFirstSplit = {
    {10, 10, 1, 0}, {20, 10, 1, 0}, {30, 10, 1, 0}, {40, 10, 1, 0}, {400.5F, 300.25F, 1, 0}};

// Within a point's circle (its edge included) the node that holds the point is chosen, not the
// box under the pointer; the root holds the first four points, its north-west quarter the fifth.
TEST(WebPage, PointingAtAPointChoosesTheNodeHoldingIt) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const float x : {10.0F, 20.0F, 30.0F, 40.0F, 50.0F}) {
        p.move({x, 10, 1, 0});
    }
    p.page.setShowTree(true);
    struct Case {
        const char* name;
        float x;
        float y;
        double depth;  // of the node chosen
    };
    const Case cases[] = {
        {"inside a circle the root's point draws", 11, 11, 0},
        {"on that circle's edge", 13, 10, 0},
        {"the quarter's point, beside the root's points on its line", 52, 11, 1},
        {"between circles: the box under the pointer", 15, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.move({c.x, c.y, 0, 0});
        const std::span<const double> layout = p.page.treeLayout();
        EXPECT_EQ(layout[p.page.treePanel().chosen() * TreePanel::kFields + TreePanel::kDepth],
                  c.depth)
            << p.page.treePanel().chosenWords();
    }
}

// Points at one position lie in a chain of nodes, the root first: pointing at them chooses the
// chain's end, the deepest node holding one of them, below which no box splits.
TEST(WebPage, PointingAtCoincidentPointsChoosesTheDeepestNodeHoldingThem) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (int i = 0; i < 12; ++i) {
        p.move({200, 150, 1, 0});
    }
    p.page.setShowTree(true);
    p.move({201, 151, 0, 0});
    const std::span<const double> layout = p.page.treeLayout();
    const std::size_t chosen = p.page.treePanel().chosen();
    ASSERT_LT(chosen, layout.size() / TreePanel::kFields);
    const double* node = &layout[chosen * TreePanel::kFields];
    EXPECT_GT(node[TreePanel::kPoints], 0);
    EXPECT_EQ(node[TreePanel::kDepth], 2) << p.page.treePanel().chosenWords();
    EXPECT_EQ(node[TreePanel::kDivided], 0);
}

// A node chosen by its index in the layout shown is that layout's node, though the drawing grew
// since: the index is not read against the tree of a later layout.
TEST(WebPage, ATreeIndexChoosesInTheLayoutItCameFrom) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kFirstSplit) {
        p.move(event);
    }
    p.page.setShowTree(true);
    ASSERT_EQ(p.page.treeLayout().size(), 5 * TreePanel::kFields);
    for (int i = 0; i < 12; ++i) {  // the north-west quarter splits: new nodes before south-east
        p.move({5.0F + static_cast<float>(i) * 9, 20.0F + static_cast<float>(i) * 7, 1, 0});
    }
    p.page.chooseTreeNode(4);  // south-east, in the layout the page still shows
    (void)p.page.treeLayout();
    EXPECT_GT(p.page.treePanel().chosen(), 4U);
    EXPECT_THAT(p.page.treePanel().chosenWords(), ::testing::StartsWith("root \u203a south-east:"));
}

// The tree view: its layout is the tree shown, a move without a button chooses the deepest
// node holding the pointer (as the tree decides), and hidden it leaves the picture as before.
TEST(WebPage, TheTreeViewFollowsThePointerAndHiddenChangesNoPixel) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kFirstSplit) {
        p.move(event);
    }
    p.page.setShowTree(true);
    EXPECT_EQ(p.page.treeLayout().size(), p.page.nodeCount() * TreePanel::kFields);
    EXPECT_EQ(p.page.treePanel().chosen(), 0U);
    EXPECT_NE(pixelsOf(p.page), replayed(kFirstSplit)) << "the root is outlined";

    struct Case {
        const char* name;
        float x;
        float y;
        std::size_t chosen;  // pre-order: root, NW, NE, SW, SE
        const char* words;
    };
    const Case cases[] = {
        {"inside the south-east quarter", 500, 400, 4,
         "root \u203a south-east: depth 1, box (320.5, 240.5) to (641, 481), holds 1 point; it "
         "has not split"},
        {"on the split line: the east quarter", 320.5F, 100, 2,
         "root \u203a north-east: depth 1, box (320.5, 0) to (641, 240.5), holds no points; it "
         "has not split"},
        {"an empty quarter", 100, 400, 3,
         "root \u203a south-west: depth 1, box (0, 240.5) to (320.5, 481), holds no points; it "
         "has not split"},
        {"within the circle of a point the root holds", 12, 12, 0,
         "root: depth 0, box (0, 0) to (641, 481), holds 4 points; the nodes below it hold 1 "
         "more"},
        {"within the circle of the south-east quarter's point", 402, 302, 4,
         "root \u203a south-east: depth 1, box (320.5, 240.5) to (641, 481), holds 1 point; it "
         "has not split"},
        {"outside the root: the choice stays", -5, 400, 4,
         "root \u203a south-east: depth 1, box (320.5, 240.5) to (641, 481), holds 1 point; it "
         "has not split"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.move({c.x, c.y, 0, 0});
        (void)p.page.treeLayout();
        EXPECT_EQ(p.page.treePanel().chosen(), c.chosen);
        EXPECT_EQ(p.page.treePanel().chosenWords(), c.words);
    }
    // A drag chooses nothing.
    p.move({100, 100, 1, 0});
    (void)p.page.treeLayout();
    EXPECT_EQ(p.page.treePanel().chosen(), 4U);

    p.page.chooseTreeNode(1);
    (void)p.page.treeLayout();
    EXPECT_EQ(p.page.treePanel().chosen(), 1U);
    p.page.chooseTreeNode(99);  // past the tree: ignored
    EXPECT_EQ(p.page.treePanel().chosen(), 1U);

    std::vector<MouseEvent> all = kFirstSplit;
    for (const Case& c : cases) {
        all.push_back({c.x, c.y, 0, 0});
    }
    all.push_back({100, 100, 1, 0});
    p.page.setShowTree(false);
    EXPECT_EQ(pixelsOf(p.page), replayed(all));
    EXPECT_THAT(p.reports, IsEmpty());
}

// The depth view switched on and off: off, every pixel is the plain replay's; an opened file
// is drawn with the views on.
TEST(WebPage, TheDepthSwitchRedrawsAndAnOpenedFileKeepsIt) {
    Page p;
    ASSERT_TRUE(p.page.load());
    for (const MouseEvent& event : kFirstSplit) {
        p.move(event);
    }
    const std::vector<std::uint32_t> plain = pixelsOf(p.page);
    p.page.setSettings({.showDepth = true, .hidePoints = true});
    const std::vector<std::uint32_t> shaded = pixelsOf(p.page);
    EXPECT_NE(shaded, plain);
    std::string text;
    for (const MouseEvent& event : kFirstSplit) {
        text += formatEvent(event);
    }
    EXPECT_EQ(p.page.openMoves(text, "first.events"), std::nullopt);
    EXPECT_EQ(pixelsOf(p.page), shaded);
    p.page.setSettings({});
    EXPECT_EQ(pixelsOf(p.page), plain);
}

}  // namespace
}  // namespace drawonme
