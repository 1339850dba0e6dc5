#pragma once

// The median of the last few samples, so that a figure shown beside the drawing neither
// jumps with each sample nor lags far behind a change.

#include <array>
#include <cstddef>
#include <optional>

namespace drawonme {

template <class Sample, std::size_t Window>
class RollingMedian {
  public:
    static_assert(Window % 2 == 1, "an odd window has one middle sample");

    void add(Sample sample) noexcept {
        m_samples[m_next] = sample;
        m_next = (m_next + 1) % Window;
        if (m_count < Window) {
            ++m_count;
        }
    }

    // The middle of the samples kept, sorted (the upper one of the two middles of an even
    // count); nothing before the first sample.
    [[nodiscard]] std::optional<Sample> median() const;

  private:
    std::array<Sample, Window> m_samples{};
    std::size_t m_next = 0;
    std::size_t m_count = 0;
};

}  // namespace drawonme

#include <algorithm>

template <class Sample, std::size_t Window>
std::optional<Sample> drawonme::RollingMedian<Sample, Window>::median() const {
    if (m_count == 0) {
        return std::nullopt;
    }
    std::array<Sample, Window> sorted = m_samples;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(m_count);
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(m_count / 2);
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}
