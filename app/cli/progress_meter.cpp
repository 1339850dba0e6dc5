/*
 * Keeps one progress line on a stream, rewriting it after a carriage return. The constructor fixes
 * the totals and the start, each update decides by elapsed time whether to print, and the
 * destructor ends the line.
 */
#include "app/cli/progress_meter.h"

namespace drawonme {

namespace {
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(200);
}  // namespace

ProgressMeter::ProgressMeter(std::ostream& out, std::size_t totalEvents, std::size_t totalFrames,
                             Clock::time_point start)
    : m_out(out),
      m_totalEvents(totalEvents),
      m_totalFrames(totalFrames),
      m_start(start),
      m_lastShown(start) {}

ProgressMeter::~ProgressMeter() {
    if (m_shown) {
        m_out << '\n' << std::flush;
    }
}

void ProgressMeter::update(std::size_t eventsDone, std::size_t framesDone, Clock::time_point now) {
    const bool finished =
        eventsDone == m_totalEvents && (m_totalFrames == 0 || framesDone == m_totalFrames);
    // A finished count skips the interval only once a line has been shown, so the last line shown
    // is never stale. A run that ends within the quiet start prints nothing at all.
    if (now - m_start < kQuietStart || (now - m_lastShown < kInterval && !(finished && m_shown))) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // Elapsed time is at least half a second here, so this never divides by zero: 400000 events in
    // 0.8 s gives 500000.
    const auto rate = static_cast<unsigned long long>(static_cast<double>(eventsDone) / seconds);
    m_out << "\rreplayed " << eventsDone << " of " << m_totalEvents << " events, ";
    if (m_totalFrames > 0) {
        m_out << framesDone << " of " << m_totalFrames << " frames, " << rate << " events";
    } else {
        m_out << rate;
    }
    // Trailing spaces cover what a longer line before left behind.
    m_out << " a second    " << std::flush;
    m_shown = true;
    m_lastShown = now;
}

}  // namespace drawonme
