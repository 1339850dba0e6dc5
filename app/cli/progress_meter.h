#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace drawonme {

// Shows on a terminal how far a long run has come, rewriting one line in place:
// "replayed 400000 of 1000000 events, 2150000 a second". It stays silent for the first half
// second, so short runs print nothing, and then rewrites the line at most five times a second.
class ProgressMeter {
  public:
    using Clock = std::chrono::steady_clock;

    ProgressMeter(std::ostream& out, std::size_t total, Clock::time_point start = Clock::now());
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;
    // Ends the line, if one was shown.
    ~ProgressMeter();

    void update(std::size_t done, Clock::time_point now = Clock::now());

  private:
    std::ostream& m_out;
    std::size_t m_total;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
    bool m_shown = false;
};

}  // namespace drawonme
