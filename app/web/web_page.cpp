/*
 * WebPage connects the browser page to the drawing program. It owns one surface, one form, one
 * timeline, one Predict mode and one tree panel, and it routes the page's calls through dispatch,
 * which runs nothing once the page has failed and otherwise turns any error into one report and a
 * failed page. Reads such as savedMoves, panelText, predictText and treeLayout use run instead, so
 * they still answer after a failure. Files arrive in two steps: the page fills the buffer from
 * fileBuffer with the name and then the text, and an openBuffered call splits it and hands it to
 * replaceMoves, which builds the drawing aside and swaps it in. Moving the pointer and stepping
 * forward one move add to m_cycleTime, whose median panelText shows.
 */
#include "app/web/web_page.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/events/event_file.h"
#include "app/form/handler_error.h"

namespace drawonme {

namespace {

// How the page's form builds its tree and queries it, for the Predict mode's own tree.
TreeSettings treeSettings(const FormSettings& settings) {
    // The tree covers the whole client area, and the search box's size is passed halved: a 40 x 20
    // box gives 20 and 10.
    return {{0, 0, Form1::kClientWidth, Form1::kClientHeight},
            settings.capacity,
            static_cast<float>(settings.querySize.width) / 2,
            static_cast<float>(settings.querySize.height) / 2};
}

}  // namespace

WebPage::WebPage(RefreshHandler onRefresh, ErrorReporter reportError)
    : m_reportError(std::move(reportError)) {
    m_surface.setRefreshHandler(std::move(onRefresh));
    // The order matters because each later part takes the earlier ones: the form takes the
    // surface, the timeline takes the form and surface, and Predict mode takes all three.
    m_form.emplace(m_surface);
    m_form->setReporting(true);
    m_form->setSettings(m_settings);
    m_timeline.emplace(*m_form, m_surface);
    m_timeline->setKeepsLooks(false);
    m_timeline->setFindsMoments(true);
    m_predict.emplace(*m_timeline, *m_form, m_surface, treeSettings(m_settings));
}

bool WebPage::load() {
    // True when Form_Load ran without an error being reported.
    return dispatch([this] { m_form->Form_Load(); });
}

void WebPage::mouseMove(std::int16_t Button, std::int16_t Shift, float x, float y) {
    // The move is dropped before dispatch, so neither the tree panel nor the timeline sees it.
    if (m_predict->question() != nullptr) {
        return;  // a click on the drawing answers the question instead
    }
    dispatch([&] {
        const auto started = std::chrono::steady_clock::now();
        const MouseEvent move{x, y, Button, Shift};
        // Only a move with no button chooses a tree node, so dragging to draw leaves the panel's
        // choice where it was.
        if (m_tree.shown() && Button == 0) {
            m_tree.chooseAt(*m_form, x, y);
        }
        if (looking()) {
            m_form->lookAt(x, y);
        } else {
            // The timeline is asked before userMove takes the move in, so the count follows its
            // judgement of this move.
            if (m_timeline->keeps(move)) {
                ++m_drawnMoves;
            }
            m_timeline->userMove(move);
        }
        // The time covers choosing, looking and drawing for this one move.
        m_cycleTime.add(std::chrono::steady_clock::now() - started);
    });
}

// Returns a message for the page when the file can't be opened, and nullopt on success; it also
// returns nullopt, without doing anything, once the page has failed. `then` runs on the timeline
// made aside, so an error it throws is reported like a file error and changes nothing.
std::optional<std::string> WebPage::replaceMoves(std::string_view text, std::string_view fileName,
                                                 std::size_t mostMoves,
                                                 const std::function<void(Timeline&)>& then) {
    if (m_failed) {
        return std::nullopt;
    }
    // The file's drawing is made aside, on a surface, a form and a timeline of its own, and
    // swapped in only when complete: any failure, an allocation's too, leaves the picture, the
    // tree and the timeline as they were, and the page goes on.
    try {
        std::vector<MouseEvent> moves = parseEvents(text, fileName, mostMoves);
        RasterSurface picture(Form1::kClientWidth, Form1::kClientHeight);
        // Bound inside the page's form's binding, and ended before it.
        Form1 form(picture);
        form.setReporting(true);
        form.setSettings(m_settings);
        // This lets the new form outline the same chosen tree node before it is swapped in.
        m_tree.applyTo(form);
        Timeline timeline(form, picture);
        // Only the speed is taken from the page's timeline, with a start time of 0.
        timeline.setSpeed(m_timeline->speed(), 0);
        timeline.setKeepsLooks(false);
        timeline.setFindsMoments(true);
        timeline.replace(std::move(moves));
        then(timeline);
        // The swaps come only after then() has succeeded. Afterwards the local picture, form and
        // timeline hold what the page had, and they are destroyed at the end of the try.
        m_surface.swapPixels(picture);
        // Nothing from here on fails.
        m_form->swapDrawing(form);
        m_timeline->swapState(timeline);
        // Predict mode is told after the swap, so it sees the new moves.
        m_predict->drawingReplaced();
    } catch (const EventFileError& error) {
        return error.what();
    } catch (const TooManyEvents& error) {
        // Only a link bounds its moves.
        return std::string(fileName) + ": more than " + std::to_string(error.most()) +
               " moves, more than a link holds";
    } catch (const std::bad_alloc&) {
        return std::string(fileName) + ": too large to open here (not enough memory)";
    } catch (const std::exception& error) {
        return std::string(fileName) + ": " + error.what();
    }
    // This goes through dispatch, so an error while refreshing fails the page even though the file
    // was taken.
    dispatch([this] { m_surface.Refresh(); });
    return std::nullopt;
}

std::optional<std::string> WebPage::openMoves(std::string_view text, std::string_view fileName) {
    return replaceMoves(text, fileName, EventParser::kNoMostEvents,
                        [](Timeline& timeline) { timeline.goTo(timeline.size()); });
}

std::optional<std::string> WebPage::openExample(std::string_view text, std::string_view fileName,
                                                double now) {
    return replaceMoves(text, fileName, EventParser::kNoMostEvents,
                        [now](Timeline& timeline) { timeline.play(now); });
}

std::optional<std::string> WebPage::openAt(std::string_view text, std::string_view fileName,
                                           std::optional<std::size_t> move, std::size_t maxMoves) {
    return replaceMoves(text, fileName, maxMoves, [move](Timeline& timeline) {
        // An empty optional compares less than any size, so no move means the end. With 10 moves,
        // move 10 goes to the end, while move 12 throws "there is no move 12, only 10".
        if (move > timeline.size()) {
            throw std::out_of_range("there is no move " + std::to_string(*move) + ", only " +
                                    std::to_string(timeline.size()));
        }
        timeline.goTo(move.value_or(timeline.size()));
    });
}

char* WebPage::fileBuffer(double size) {
    // Swapping with an empty string frees the previous buffer's memory before the new size is
    // asked for.
    std::string().swap(m_fileBuffer);
    // The size comes as a double, so negative, NaN (which fails both comparisons) and too-large
    // sizes give nullptr instead of a cast out of range.
    if (!(size >= 0 && size <= static_cast<double>(m_fileBuffer.max_size()))) {
        return nullptr;
    }
    try {
        m_fileBuffer.assign(static_cast<std::size_t>(size), '\0');
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_fileBuffer.data();
}

std::optional<std::string> WebPage::openBuffered(
    std::size_t nameSize,
    const std::function<std::optional<std::string>(std::string_view, std::string_view)>& open) {
    // The buffer is taken out and left empty, so each filling is opened once; a second open sees
    // an empty name and text.
    const std::string file = std::exchange(m_fileBuffer, std::string());
    const std::string_view all(file);
    // With a 10-byte buffer and nameSize 4, the name is bytes 0 to 3 and the text bytes 4 to 9. A
    // nameSize past the end makes the whole buffer the name and the text empty.
    const std::string_view name = all.substr(0, std::min(nameSize, all.size()));
    const std::string_view text = all.substr(name.size());
    std::optional<std::string> error = open(text, name);
    // The description changes only on success, so a failed open keeps the last good one.
    if (!error) {
        m_openedDescription = eventFileDescription(text);
    }
    return error;
}

std::optional<std::string> WebPage::openBufferedMoves(std::size_t nameSize) {
    return openBuffered(nameSize, [this](std::string_view text, std::string_view name) {
        return openMoves(text, name);
    });
}

std::optional<std::string> WebPage::openBufferedExample(std::size_t nameSize, double now) {
    return openBuffered(nameSize, [this, now](std::string_view text, std::string_view name) {
        return openExample(text, name, now);
    });
}

std::optional<std::string> WebPage::openBufferedAt(std::size_t nameSize,
                                                   std::optional<std::size_t> move,
                                                   std::size_t maxMoves) {
    // The captures by reference stay valid because `open` is called before openBufferedAt returns.
    return openBuffered(nameSize, [&](std::string_view text, std::string_view name) {
        return openAt(text, name, move, maxMoves);
    });
}

std::string WebPage::savedMoves() {
    // Also after a failure: the moves up to the failing one let it be replayed.
    std::string text;
    // markSaved follows movesText inside one handler, so the moves are marked saved only when
    // their text was made.
    run([&] {
        text = movesText();
        m_timeline->markSaved();
    });
    return text;
}

std::string WebPage::movesText() const {
    std::string text;
    for (const MouseEvent& move : m_timeline->moves()) {
        text += formatEvent(move);
    }
    return text;
}

void WebPage::goTo(std::size_t k) {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->goTo(k);
    });
}

void WebPage::stepBack() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->stepBack();
    });
}

void WebPage::stepForward() {
    // Through timed, a step that advances exactly one move is timed as a cycle.
    timed([&] { m_predict->stepForward(); });
}

void WebPage::goToNextSplit() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->goToNextSplit();
    });
}

void WebPage::goToPreviousSplit() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->goToPreviousSplit();
    });
}

void WebPage::goToNextStored() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->goToNextStored();
    });
}

void WebPage::goToPreviousStored() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->goToPreviousStored();
    });
}

void WebPage::togglePlay(double now) {
    dispatch([&] { m_predict->togglePlay(now); });
}

void WebPage::setSpeed(double movesPerSecond, double now) {
    dispatch([&] { m_timeline->setSpeed(movesPerSecond, now); });
}

bool WebPage::tick(double now) {
    bool changed = false;
    // This stays false when the page has failed and the handler did not run.
    timed([&] { changed = m_predict->tick(now); });
    return changed;
}

template <class Go>
void WebPage::timed(const Go& go) {
    dispatch([&] {
        const std::size_t before = m_timeline->position();
        const auto started = std::chrono::steady_clock::now();
        go();
        // Only a step of exactly one move is timed: 5 to 6 counts, while 5 to 8 or 5 to 5 does
        // not, so jumps and pauses stay out of the median.
        if (m_timeline->position() == before + 1) {
            m_cycleTime.add(std::chrono::steady_clock::now() - started);
        }
    });
}

void WebPage::undoStroke() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->undoStroke();
    });
}

void WebPage::redoStroke() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->redoStroke();
    });
}

void WebPage::clear() {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_timeline->clear();
    });
}

void WebPage::buttonUp() {
    m_timeline->userButtonUp();
}

void WebPage::setLooking(bool on) {
    dispatch([&] {
        m_predict->leaveQuestion();
        m_settings.lookCursor = on;
        m_form->setSettings(m_settings);
        // When redraw returns false and looking was just turned on, lookBy(0, 0) places the look
        // at the last cursor, or at the centre if there is none.
        if (!m_form->redraw() && on) {
            lookBy(0, 0);
        }
    });
}

void WebPage::moveCursor(int dx, int dy) {
    dispatch([&] {
        m_predict->leaveQuestion();
        lookBy(dx, dy);
    });
}

void WebPage::lookBy(int dx, int dy) {
    // Integer division picks the left or upper of two middle pixels; a width of 640 would give
    // 319.
    constexpr Form1::Cursor kCentre{(Form1::kClientWidth - 1) / 2, (Form1::kClientHeight - 1) / 2};
    const Form1::Cursor from = m_form->lastCursor().value_or(kCentre);
    // Each coordinate is clamped into 0 to size - 1: a cursor at x 2 moved by -5 lands on 0.
    const auto within = [](float value, int size) {
        return std::clamp(value, 0.0F, static_cast<float>(size - 1));
    };
    m_form->lookAt(within(from.x + static_cast<float>(dx), Form1::kClientWidth),
                   within(from.y + static_cast<float>(dy), Form1::kClientHeight));
}

void WebPage::setSettings(const FormSettings& settings) {
    dispatch([&] {
        // Everything is checked before anything is changed, and the throw is caught by dispatch,
        // which reports the message and fails the page.
        if (settings.capacity < 1 || settings.capacity > FormSettings::kMaxCapacity ||
            settings.querySize.width < 1 || settings.querySize.width > Form1::kClientWidth ||
            settings.querySize.height < 1 || settings.querySize.height > Form1::kClientHeight) {
            throw std::invalid_argument(
                "capacity " + std::to_string(settings.capacity) + " or search box " +
                std::to_string(settings.querySize.width) + " x " +
                std::to_string(settings.querySize.height) + " out of range");
        }
        // This is compared before m_settings is overwritten. Only a new capacity rebuilds the tree
        // from the moves; a new search box only redraws.
        const bool anotherTree = settings.capacity != m_settings.capacity;
        m_settings = settings;
        m_form->setSettings(m_settings);
        m_predict->setTreeSettings(treeSettings(m_settings));
        if (anotherTree) {
            m_timeline->rebuild();
        } else {
            m_form->redraw();
        }
        // The Predict marks are redrawn in both cases.
        m_predict->redrawMarks();
    });
}

void WebPage::setPredict(bool on) {
    dispatch([&] { m_predict->setOn(on); });
}

void WebPage::answer(std::size_t choice) {
    dispatch([&] { m_predict->answer(choice); });
}

void WebPage::answerAt(float x, float y) {
    dispatch([&] { m_predict->answerAt(x, y); });
}

void WebPage::skipQuestion() {
    dispatch([&] { m_predict->skip(); });
}

std::string WebPage::predictText() {
    std::string text;
    run([&] {
        const auto line = [&text](const char* name, const std::string& value) {
            text += name;
            text += '\t';
            text += value;
            text += '\n';
        };
        line("score", m_predict->score().text());
        line("feedback", m_predict->feedback());
        if (const Question* question = m_predict->question()) {
            line("question", question->text);
            line("move", std::to_string(question->move));
            // A WhereStored question is answered on the drawing ("box"); any other kind is
            // answered from the listed choices.
            line("kind", question->kind == QuestionKind::WhereStored ? "box" : "choice");
            for (const std::string& choice : question->choices) {
                line("choice", choice);
            }
        }
    });
    return text;
}

void WebPage::setShowTree(bool on) {
    dispatch([&] { m_tree.show(*m_form, on); });
}

void WebPage::chooseTreeNode(std::size_t index) {
    dispatch([&] { m_tree.choose(*m_form, index); });
}

std::span<const double> WebPage::treeLayout() {
    std::span<const double> layout;
    run([&] { layout = m_tree.layout(*m_form); });
    return layout;
}

std::string millisecondsText(std::chrono::steady_clock::duration duration) {
    // Microseconds are rounded to hundredths of a millisecond: 1234 µs gives (1234 + 5) / 10 =
    // 123, shown as "1.23 ms".
    const auto hundredths =
        (std::chrono::duration_cast<std::chrono::microseconds>(duration).count() + 5) / 10;
    // One-digit hundredths get a leading zero: 1004 µs gives 100, then cents "0", shown as "1.00
    // ms".
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + '.' + (cents.size() < 2 ? "0" : "") + cents + " ms";
}

std::string WebPage::panelText() {
    std::string text;
    run([&] {
        const TreeFigures tree = m_form->Qt()->figures();
        const QueryFigures& query = m_form->lastQuery();
        const auto line = [&text](const char* name, const std::string& value) {
            text += name;
            text += '\t';
            text += value;
            text += '\n';
        };
        line("points", std::to_string(tree.points));
        line("nodes", std::to_string(tree.nodes));
        line("depth", std::to_string(tree.depth));
        line("visited", std::to_string(query.nodesVisited));
        line("tested", std::to_string(query.pointsTested));
        line("found", std::to_string(query.pointsFound));
        line("list", std::to_string(tree.points));
        // This is empty until a cycle has been timed, which gives the "not measured yet" line.
        const auto cycle = m_cycleTime.median();
        line("cycle", cycle ? millisecondsText(*cycle) : "not measured yet");
        const auto lines = [&line](const char* name, const std::string& words) {
            for (std::size_t at = 0; at < words.size();) {
                const std::size_t end = words.find('\n', at);
                line(name, words.substr(at, end - at));
                at = end + 1;
            }
        };
        lines("explain", m_form->explanation());
        lines("look", m_form->lookExplanation());
    });
    return text;
}

std::size_t WebPage::pointCount() {
    std::size_t count = 0;
    run([&] { count = m_form->Qt()->figures().points; });
    return count;
}

std::size_t WebPage::nodeCount() {
    std::size_t count = 0;
    run([&] { count = m_form->Qt()->figures().nodes; });
    return count;
}

std::span<const std::uint8_t> WebPage::canvasPixels() {
    static_assert(std::endian::native == std::endian::little,
                  "canvas bytes are written as little-endian words");
    // 0xFFRRGGBB becomes 0xFFBBGGRR, whose bytes in memory are red, green, blue, alpha.
    const std::span<const std::uint32_t> pixels = m_surface.pixels();
    // The vector is reused from call to call, so a same-sized picture does not allocate again.
    m_canvas.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        // A pixel with red 0x11, green 0x22 and blue 0x33 goes from 0xFF112233 to 0xFF332211.
        m_canvas[i] = (p & 0xFF00FF00U) | (p >> 16 & 0xFFU) | (p & 0xFFU) << 16;
    }
    // The span points into m_canvas, so it is valid only until the next call.
    return {reinterpret_cast<const std::uint8_t*>(m_canvas.data()),
            m_canvas.size() * sizeof(std::uint32_t)};
}

// The one place where the page calls into the program. The browser's event loop must not see
// an exception, so every error stops here and goes to the page's report.
template <class Handler>
bool WebPage::dispatch(const Handler& handler) {
    return !m_failed && run(handler);
}

template <class Handler>
bool WebPage::run(const Handler& handler) {
    // handlerError runs the handler and gives back the error's message, if there was one.
    if (const std::optional<std::string> error = handlerError(handler)) {
        fail(*error);
        return false;
    }
    return true;
}

void WebPage::fail(std::string_view message) {
    // After this, every dispatch returns false without running its handler, while run still runs
    // its handler.
    m_failed = true;
    m_reportError(message);
}

}  // namespace drawonme
