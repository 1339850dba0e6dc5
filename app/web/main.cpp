// The web page's entry points: the functions page.js calls, and the two it provides. All the
// page's state is one WebPage, made by drawOnMe_load.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/web/web_page.h"

namespace {

// page.js passes these in as Module.page when it creates the module.
EM_JS(void, requestFrame, (), { Module.page.requestFrame(); });
EM_JS(void, showRunTimeError, (const char* message),
      { Module.page.showRunTimeError(UTF8ToString(message)); });

std::optional<drawonme::WebPage> g_page;
std::string g_text;                    // a text page.js gets back
std::span<const double> g_treeLayout;  // the tree view's last layout

// Null when there is no error, or the error as UTF-8 text.
const char* errorText(std::optional<std::string> error) {
    if (!error) {
        return nullptr;
    }
    g_text = std::move(*error);
    return g_text.c_str();
}

}  // namespace

extern "C" {

// Makes the page and raises Load. Returns 0 when Load failed (reported as a run-time error).
EMSCRIPTEN_KEEPALIVE int drawOnMe_load() {
    g_page.emplace(requestFrame, [](std::string_view message) {
        showRunTimeError(std::string(message).c_str());
    });
    return g_page->load() ? 1 : 0;
}

// One pointer move over the canvas: buttons and keys as Form_MouseMove takes them, the
// position in client pixels (page.js maps the canvas's shown size to its pixels).
EMSCRIPTEN_KEEPALIVE void drawOnMe_mouseMove(int button, int shift, double x, double y) {
    g_page->mouseMove(static_cast<std::int16_t>(button), static_cast<std::int16_t>(shift),
                      static_cast<float>(x), static_cast<float>(y));
}

// The pixels to put on the canvas: width x height x 4 bytes, red, green, blue, alpha.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* drawOnMe_canvasPixels() {
    return g_page->canvasPixels().data();
}

// What the drawing shows, for its description: the points stored and the tree's nodes.
EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_pointCount() {
    return g_page->pointCount();
}

EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_nodeCount() {
    return g_page->nodeCount();
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_width() {
    return drawonme::Form1::kClientWidth;
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_height() {
    return drawonme::Form1::kClientHeight;
}

// Room for `size` bytes that page.js fills before calling drawOnMe_openMoves or
// drawOnMe_openExample: the file's name's UTF-8 bytes, then its content. Null when there is
// not that much memory (the size is a JavaScript number, which may exceed size_t).
EMSCRIPTEN_KEEPALIVE char* drawOnMe_buffer(double size) {
    return g_page->fileBuffer(size);
}

// Opens the event file in the buffer, whose name takes its first `nameSize` bytes, and gives
// the buffer back. Returns null when the file was read (and replayed to its last move), or the
// file's error as UTF-8 text.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_openMoves(std::size_t nameSize) {
    return errorText(g_page->openBufferedMoves(nameSize));
}

// Switches the view of the query's work (non-zero on) and redraws the picture with it.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setShowQuery(int on) {
    drawonme::FormSettings settings = g_page->settings();
    settings.showQuery = on != 0;
    g_page->setSettings(settings);
}

// The explore settings: the nearest point shown (non-zero on), the capacity the tree is built
// with (1 to 8), the search box's width and height in whole pixels (1 to 641, 1 to 481). Each
// draws the picture again; page.js checks the numbers first.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setNearest(int on) {
    drawonme::FormSettings settings = g_page->settings();
    settings.nearest = on != 0;
    g_page->setSettings(settings);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_setCapacity(int capacity) {
    drawonme::FormSettings settings = g_page->settings();
    settings.capacity = capacity;
    g_page->setSettings(settings);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_setQuerySize(int width, int height) {
    drawonme::FormSettings settings = g_page->settings();
    settings.querySize = {width, height};
    g_page->setSettings(settings);
}

// The figures and the words beside the canvas, a line each ("name<TAB>text"), NUL-terminated.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_panelText() {
    g_text = g_page->panelText();
    return g_text.c_str();
}

// The same for an example, which plays from its first move from `now` (seconds) on.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_openExample(std::size_t nameSize, double now) {
    return errorText(g_page->openBufferedExample(nameSize, now));
}

// The description at the top of the event file opened last, as UTF-8 text.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_description() {
    return g_page->openedDescription().c_str();
}

// The timeline's controls and state. Times are seconds of the page's clock.
EMSCRIPTEN_KEEPALIVE void drawOnMe_goTo(std::size_t move) {
    g_page->goTo(move);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_stepBack() {
    g_page->stepBack();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_stepForward() {
    g_page->stepForward();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_togglePlay(double now) {
    g_page->togglePlay(now);
}

// Moves a second; Infinity plays every move at once.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setSpeed(double movesPerSecond, double now) {
    g_page->setSpeed(movesPerSecond, now);
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_tick(double now) {
    return g_page->tick(now) ? 1 : 0;
}

// "Undo stroke", "Redo", "Clear", and whether there is something to undo or redo; the
// pointer's buttons going up ends a stroke.
EMSCRIPTEN_KEEPALIVE void drawOnMe_undoStroke() {
    g_page->undoStroke();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_redoStroke() {
    g_page->redoStroke();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_clear() {
    g_page->clear();
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_canUndo() {
    return g_page->timeline().canUndo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_canRedo() {
    return g_page->timeline().canRedo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_buttonUp() {
    g_page->buttonUp();
}

// Looking without drawing (non-zero on): the pointer's moves show and keep nothing.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setLooking(int on) {
    g_page->setLooking(on != 0);
}

// Moves the cursor of looking by (dx, dy) pixels and looks there.
EMSCRIPTEN_KEEPALIVE void drawOnMe_moveCursor(int dx, int dy) {
    g_page->moveCursor(dx, dy);
}

EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_position() {
    return g_page->timeline().position();
}

EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_moveCount() {
    return g_page->timeline().size();
}

EMSCRIPTEN_KEEPALIVE int drawOnMe_playing() {
    return g_page->timeline().playing() ? 1 : 0;
}

// How many of the user's moves the drawing has kept since the page loaded.
EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_drawnMoves() {
    return g_page->drawnMoves();
}

// Whether the user drew since the moves were opened or saved: replacing them would lose that.
EMSCRIPTEN_KEEPALIVE int drawOnMe_hasUnsavedDrawing() {
    return g_page->timeline().hasUnsavedDrawing() ? 1 : 0;
}

// Every move of the timeline as an event file, NUL-terminated.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_savedMoves() {
    g_text = g_page->savedMoves();
    return g_text.c_str();
}

// Predict, then see: the switch (non-zero on), the answers to the question shown (a choice's
// index, or a position in client pixels on the drawing), Skip, and the mode's text, a line
// each ("name<TAB>text"), NUL-terminated.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setPredict(int on) {
    g_page->setPredict(on != 0);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_answer(std::size_t choice) {
    g_page->answer(choice);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_answerAt(double x, double y) {
    g_page->answerAt(static_cast<float>(x), static_cast<float>(y));
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_skipQuestion() {
    g_page->skipQuestion();
}

EMSCRIPTEN_KEEPALIVE const char* drawOnMe_predictText() {
    g_text = g_page->predictText();
    return g_text.c_str();
}

// The tree view (app/web/tree_panel.h).
EMSCRIPTEN_KEEPALIVE void drawOnMe_setShowTree(int on) {
    g_page->setShowTree(on != 0);
}

// The depth of each box on the picture (non-zero on), with the points or without.
EMSCRIPTEN_KEEPALIVE void drawOnMe_setShowDepth(int on, int hidePoints) {
    drawonme::FormSettings settings = g_page->settings();
    settings.showDepth = on != 0;
    settings.hidePoints = hidePoints != 0;
    g_page->setSettings(settings);
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_chooseTreeNode(std::size_t index) {
    g_page->chooseTreeNode(index);
}

// Lays out the tree shown; returns its nodes, whose numbers drawOnMe_treeLayout() gives
// (TreePanel::kFields doubles a node).
EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_layOutTree() {
    g_treeLayout = g_page->treeLayout();
    return g_treeLayout.size() / drawonme::TreePanel::kFields;
}

EMSCRIPTEN_KEEPALIVE const double* drawOnMe_treeLayout() {
    return g_treeLayout.data();
}

// The chosen node's index in the last layout, and its words as UTF-8 text.
EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_chosenTreeNode() {
    return g_page->treePanel().chosen();
}

EMSCRIPTEN_KEEPALIVE const char* drawOnMe_chosenNodeWords() {
    g_text = g_page->treePanel().chosenWords();
    return g_text.c_str();
}

// Moments and links: the moves that split a node, going to them and to the moves that store a
// point, and opening what a link names.

EMSCRIPTEN_KEEPALIVE void drawOnMe_nextSplit() {
    g_page->goToNextSplit();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_previousSplit() {
    g_page->goToPreviousSplit();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_nextStored() {
    g_page->goToNextStored();
}

EMSCRIPTEN_KEEPALIVE void drawOnMe_previousStored() {
    g_page->goToPreviousStored();
}

// The moves that split a node, ascending: drawOnMe_splitCount() of them at the pointer, each
// a size_t (32 bits here). Valid until the timeline changes.
EMSCRIPTEN_KEEPALIVE const std::size_t* drawOnMe_splitMoves() {
    return g_page->splitMoves().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t drawOnMe_splitCount() {
    return g_page->splitMoves().size();
}

// Every move of the timeline as an event file, NUL-terminated, for a link; unlike
// drawOnMe_savedMoves it leaves the drawing unsaved when it was.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_movesText() {
    g_text = g_page->movesText();
    return g_text.c_str();
}

// Opens the event file in the buffer, as drawOnMe_openMoves does, shown paused at `move` (a
// negative one: the last), or gives the error: past the end, or more than `maxMoves` moves.
EMSCRIPTEN_KEEPALIVE const char* drawOnMe_openAt(std::size_t nameSize, double move,
                                                 double maxMoves) {
    // page.js passes whole numbers; one beyond size_t is past the end of any drawing.
    const auto whole = [](double number) {
        constexpr auto kMost = std::numeric_limits<std::size_t>::max();
        return number >= static_cast<double>(kMost) ? kMost : static_cast<std::size_t>(number);
    };
    const std::optional<std::size_t> shown =
        move < 0 ? std::nullopt : std::optional<std::size_t>(whole(move));
    return errorText(g_page->openBufferedAt(nameSize, shown, whole(maxMoves)));
}

}  // extern "C"
