// VBSTack::Sort on 100,000 numbers in random order, the same numbers on every run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "itemstack/vbstack.h"

namespace drawonme {
namespace {

constexpr std::int32_t kItems = 100'000;
// A fixed seed makes every run, and every Numbers case, draw the same sequence.
constexpr std::uint32_t kSeed = 20240611;

enum class Numbers { Longs, Doubles, MixedWidths };

Ref<VBSTack> randomNumbers(Numbers numbers) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<std::int32_t> anyLong(-1'000'000, 1'000'000);
    std::uniform_real_distribution<double> anyDouble(-1e6, 1e6);
    auto stack = makeRef<VBSTack>();
    for (std::int32_t i = 0; i < kItems; ++i) {
        switch (numbers) {
            case Numbers::Longs:
                stack->Push(Variant(anyLong(random)));
                break;
            case Numbers::Doubles:
                stack->Push(Variant(anyDouble(random)));
                break;
            case Numbers::MixedWidths: {
                // Integers, Longs, Singles and Doubles, with many equal values across widths.
                const std::int32_t value = anyLong(random) % 30'000;
                // Using i % 4 cycles through the widths, so each type holds a quarter of the
                // items.
                switch (i % 4) {
                    case 0:
                        stack->Push(Variant(static_cast<std::int16_t>(value)));
                        break;
                    case 1:
                        stack->Push(Variant(value));
                        break;
                    case 2:
                        stack->Push(Variant(static_cast<float>(value)));
                        break;
                    default:
                        stack->Push(Variant(static_cast<double>(value)));
                        break;
                }
                break;
            }
        }
    }
    return stack;
}

// Times Sort alone: the copy to be sorted is made, and dropped, outside the timed part.
void sortRandom(benchmark::State& state, Numbers numbers) {
    const Ref<VBSTack> source = randomNumbers(numbers);
    for (auto _ : state) {
        state.PauseTiming();
        // Sort always gets a fresh copy, so source is never sorted and every iteration sees the
        // same order.
        Ref<VBSTack> stack = source->ArrayCopy();
        state.ResumeTiming();
        stack->Sort();
        // These keep the sort's result and its memory writes from being optimised away.
        benchmark::DoNotOptimize(stack.get());
        benchmark::ClobberMemory();
        state.PauseTiming();
        // Releasing the copy happens while paused, so its teardown is not timed.
        stack = nullptr;
        state.ResumeTiming();
    }
    // Each iteration sorts kItems numbers, so the reported rate is numbers sorted per second.
    state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK_CAPTURE(sortRandom, Longs100k, Numbers::Longs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortRandom, Doubles100k, Numbers::Doubles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortRandom, MixedWidths100k, Numbers::MixedWidths)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawonme
