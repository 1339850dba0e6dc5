// The shortest text of Singles and Doubles (writeShortest) beside std::to_chars, which writes
// the same characters. An SVG of a million points writes about three million Singles, mostly
// window coordinates, so those come first; any Single and any Double cover the long texts.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/number_text.h"

namespace drawonme {
namespace {

constexpr std::size_t kValues = 4096;
constexpr std::uint32_t kSeed = 20240612;

// Window coordinates as an SVG of strokes holds them: whole pixels, and the halves, quarters
// and finer fractions where the quadtree splits its cells.
std::vector<float> windowCoordinates() {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> pixel(0, 640);
    std::uniform_int_distribution<int> halvings(0, 8);
    std::vector<float> values;
    for (std::size_t i = 0; i < kValues; ++i) {
        const int fraction = i % 2 == 0 ? 0 : halvings(random);
        values.push_back(std::ldexp(static_cast<float>(pixel(random) << fraction), -fraction));
    }
    return values;
}

template <class Float, class Bits>
std::vector<Float> anyFinite() {
    std::mt19937_64 random(kSeed);
    std::vector<Float> values;
    while (values.size() < kValues) {
        const auto bits = static_cast<Bits>(random());
        Float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

enum class Writer { Ours, Std };

template <class Float>
void writeEach(benchmark::State& state, Writer writer, const std::vector<Float>& values) {
    std::array<char, 64> text{};
    for (auto _ : state) {
        for (const Float value : values) {
            char* const end =
                writer == Writer::Ours
                    ? writeShortest(text.data(), value)
                    : std::to_chars(text.data(), text.data() + text.size(), value).ptr;
            benchmark::DoNotOptimize(end);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_WindowCoordinates(benchmark::State& state, Writer writer) {
    static const std::vector<float> values = windowCoordinates();
    writeEach(state, writer, values);
}

void BM_AnySingle(benchmark::State& state, Writer writer) {
    static const std::vector<float> values = anyFinite<float, std::uint32_t>();
    writeEach(state, writer, values);
}

void BM_AnyDouble(benchmark::State& state, Writer writer) {
    static const std::vector<double> values = anyFinite<double, std::uint64_t>();
    writeEach(state, writer, values);
}

BENCHMARK_CAPTURE(BM_WindowCoordinates, writeShortest, Writer::Ours);
BENCHMARK_CAPTURE(BM_WindowCoordinates, std_to_chars, Writer::Std);
BENCHMARK_CAPTURE(BM_AnySingle, writeShortest, Writer::Ours);
BENCHMARK_CAPTURE(BM_AnySingle, std_to_chars, Writer::Std);
BENCHMARK_CAPTURE(BM_AnyDouble, writeShortest, Writer::Ours);
BENCHMARK_CAPTURE(BM_AnyDouble, std_to_chars, Writer::Std);

}  // namespace
}  // namespace drawonme
