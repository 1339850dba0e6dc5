#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace drawonme {

// Shows on a terminal how far a long run has come, rewriting one line in place:
// "replayed 400000 of 1000000 events, 2150000 a second", and when the run draws frames, also
// those: "replayed 400000 of 1000000 events, 96 of 240 frames, 2150000 events a second". It
// stays silent for the first half second, so short runs print nothing, and then rewrites the
// line at most five times a second.
class ProgressMeter {
  public:
    using Clock = std::chrono::steady_clock;

    // `totalFrames` 0: a run that draws no frames worth counting.
    ProgressMeter(std::ostream& out, std::size_t totalEvents, std::size_t totalFrames = 0,
                  Clock::time_point start = Clock::now());
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;
    // Ends the line, if one was shown.
    ~ProgressMeter();

    void update(std::size_t eventsDone, std::size_t framesDone = 0,
                Clock::time_point now = Clock::now());

  private:
    std::ostream& m_out;
    std::size_t m_totalEvents;
    std::size_t m_totalFrames;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
    bool m_shown = false;
};

}  // namespace drawonme
