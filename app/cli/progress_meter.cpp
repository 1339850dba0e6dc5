#include "app/cli/progress_meter.h"

namespace drawonme {

namespace {
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(200);
}  // namespace

ProgressMeter::ProgressMeter(std::ostream& out, std::size_t total, Clock::time_point start)
    : m_out(out), m_total(total), m_start(start), m_lastShown(start) {}

ProgressMeter::~ProgressMeter() {
    if (m_shown) {
        m_out << '\n' << std::flush;
    }
}

void ProgressMeter::update(std::size_t done, Clock::time_point now) {
    const bool finished = done == m_total;
    if (now - m_start < kQuietStart || (now - m_lastShown < kInterval && !(finished && m_shown))) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    const auto rate = static_cast<unsigned long long>(static_cast<double>(done) / seconds);
    // Trailing spaces cover what a longer line before left behind.
    m_out << "\rreplayed " << done << " of " << m_total << " events, " << rate << " a second    "
          << std::flush;
    m_shown = true;
    m_lastShown = now;
}

}  // namespace drawonme
