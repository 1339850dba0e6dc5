// Writes the benchmarks' mouse strokes as an event file for `draw-on-me --replay`: the first N
// points of the strokes set (default 1,000,000), each a move with the left button held.
//
//   stroke_events [N] > strokes.events

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "bench/point_sets.h"

int main(int argc, char** argv) {
    using namespace drawonme::bench;
    std::size_t n = 1'000'000;
    if (argc > 1) {
        const std::string_view text(argv[1]);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error != std::errc() || end != text.data() + text.size() || n > kMaxPoints) {
            std::fprintf(stderr, "usage: stroke_events [N], N at most %zu\n", kMaxPoints);
            return 2;
        }
    }
    std::string out;
    char buffer[64];
    for (const Point& p : points(PointSet::Strokes, n)) {
        char* end = std::to_chars(buffer, buffer + sizeof buffer, p.x).ptr;
        *end++ = ' ';
        end = std::to_chars(end, buffer + sizeof buffer, p.y).ptr;
        out.append(buffer, end);
        out.append(" 1\n");
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? EXIT_SUCCESS
                                                                        : EXIT_FAILURE;
}
