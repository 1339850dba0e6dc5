#include "app/web/web_page.h"

#include <bit>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "app/cli/event_file.h"
#include "app/form/handler_error.h"
#include "geometry/rectangle_class.h"
#include "itemstack/vbstack.h"

namespace drawonme {

WebPage::WebPage(RefreshHandler onRefresh, ErrorReporter reportError)
    : m_reportError(std::move(reportError)) {
    m_surface.setRefreshHandler(std::move(onRefresh));
    m_form.emplace(m_surface);
    m_timeline.emplace(*m_form, m_surface);
}

bool WebPage::load() {
    return dispatch([this] { m_form->Form_Load(); });
}

void WebPage::mouseMove(std::int16_t Button, std::int16_t Shift, float x, float y) {
    dispatch([&] { m_timeline->userMove({x, y, Button, Shift}); });
}

std::optional<std::string> WebPage::replaceMoves(std::string_view text, std::string_view fileName,
                                                 const std::function<void(Timeline&)>& then) {
    if (m_failed) {
        return std::nullopt;
    }
    // The file's drawing is made aside, on a surface, a form and a timeline of its own, and
    // swapped in only when complete: any failure, an allocation's too, leaves the picture, the
    // tree and the timeline as they were, and the page goes on.
    try {
        std::vector<MouseEvent> moves = parseEvents(text, fileName);
        RasterSurface picture(Form1::kClientWidth, Form1::kClientHeight);
        // Bound inside the page's form's binding, and ended before it.
        Form1 form(picture);
        Timeline timeline(form, picture);
        timeline.setSpeed(m_timeline->speed(), 0);
        timeline.replace(std::move(moves));
        then(timeline);
        m_surface.swapPixels(picture);
        // Nothing from here on fails.
        m_form->setQt(form.Qt());
        m_timeline->swapState(timeline);
    } catch (const EventFileError& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return std::string(fileName) + ": too large to open here (not enough memory)";
    } catch (const std::exception& error) {
        return std::string(fileName) + ": " + error.what();
    }
    dispatch([this] { m_surface.Refresh(); });
    return std::nullopt;
}

std::optional<std::string> WebPage::openMoves(std::string_view text, std::string_view fileName) {
    return replaceMoves(text, fileName, [](Timeline& timeline) { timeline.goTo(timeline.size()); });
}

std::optional<std::string> WebPage::openExample(std::string_view text, std::string_view fileName,
                                                double now) {
    return replaceMoves(text, fileName, [now](Timeline& timeline) { timeline.play(now); });
}

std::string WebPage::savedMoves() {
    // Also after a failure: the moves up to the failing one let it be replayed.
    std::string text;
    run([&] {
        for (const MouseEvent& move : m_timeline->moves()) {
            text += formatEvent(move);
        }
        m_timeline->markSaved();
    });
    return text;
}

void WebPage::goTo(std::size_t k) {
    dispatch([&] { m_timeline->goTo(k); });
}

void WebPage::stepBack() {
    dispatch([&] { m_timeline->stepBack(); });
}

void WebPage::stepForward() {
    dispatch([&] { m_timeline->stepForward(); });
}

void WebPage::togglePlay(double now) {
    dispatch([&] { m_timeline->togglePlay(now); });
}

void WebPage::setSpeed(double movesPerSecond, double now) {
    dispatch([&] { m_timeline->setSpeed(movesPerSecond, now); });
}

bool WebPage::tick(double now) {
    bool changed = false;
    dispatch([&] { changed = m_timeline->tick(now); });
    return changed;
}

std::size_t WebPage::pointCount() {
    // Every stored point lies in the client area, the tree's own rectangle.
    std::size_t count = 0;
    run([&] {
        const auto clientArea = makeRef<RectangleClass>();
        clientArea->Init(0, 0, Form1::kClientWidth, Form1::kClientHeight);
        count = static_cast<std::size_t>(m_form->Qt()->Query(*clientArea)->count);
    });
    return count;
}

std::size_t WebPage::nodeCount() {
    std::size_t count = 0;
    run([&] { count = m_form->Qt()->nodeCount(); });
    return count;
}

std::span<const std::uint8_t> WebPage::canvasPixels() {
    static_assert(std::endian::native == std::endian::little,
                  "canvas bytes are written as little-endian words");
    // 0xFFRRGGBB becomes 0xFFBBGGRR, whose bytes in memory are red, green, blue, alpha.
    const std::span<const std::uint32_t> pixels = m_surface.pixels();
    m_canvas.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        m_canvas[i] = (p & 0xFF00FF00U) | (p >> 16 & 0xFFU) | (p & 0xFFU) << 16;
    }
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
    if (const std::optional<std::string> error = handlerError(handler)) {
        fail(*error);
        return false;
    }
    return true;
}

void WebPage::fail(std::string_view message) {
    m_failed = true;
    m_reportError(message);
}

}  // namespace drawonme
