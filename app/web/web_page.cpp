#include "app/web/web_page.h"

#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "app/cli/event_file.h"
#include "app/cli/replay.h"
#include "app/form/handler_error.h"
#include "geometry/rectangle_class.h"
#include "itemstack/vbstack.h"

namespace drawonme {

WebPage::WebPage(RefreshHandler onRefresh, ErrorReporter reportError)
    : m_reportError(std::move(reportError)) {
    m_surface.setRefreshHandler(std::move(onRefresh));
    m_form.emplace(m_surface);
}

bool WebPage::load() {
    return dispatch([this] { m_form->Form_Load(); });
}

void WebPage::mouseMove(std::int16_t Button, std::int16_t Shift, float x, float y) {
    dispatch([&] {
        m_moves.push_back({x, y, Button, Shift});
        m_form->Form_MouseMove(Button, Shift, x, y);
    });
}

std::optional<std::string> WebPage::openMoves(std::string_view text, std::string_view fileName) {
    std::optional<std::string> fileError;
    dispatch([&] {
        std::vector<MouseEvent> events;
        try {
            events = parseEvents(text, fileName);
        } catch (const EventFileError& error) {
            fileError = error.what();  // the page shows it; nothing has changed
            return;
        }
        // The old form's binding of the surface ends before the new one's begins.
        m_form.reset();
        m_surface.Cls();
        replayEvents(events, m_form.emplace(m_surface));
        m_moves = std::move(events);
        m_surface.Refresh();
    });
    return fileError;
}

std::string WebPage::savedMoves() {
    // Also after a failure: the moves up to the failing one let it be replayed.
    std::string text;
    run([&] {
        for (const MouseEvent& move : m_moves) {
            text += formatEvent(move);
        }
    });
    return text;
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
