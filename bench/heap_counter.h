#pragma once

// Counts the heap bytes that the program holds, as the allocator sees them: the benchmark
// binary replaces the global operator new and delete with versions that add and subtract the
// usable size of each block while a HeapCount is alive. Single-threaded use only.

#include <cstddef>
#include <cstdint>

namespace drawonme::bench {

class HeapCount {
  public:
    HeapCount() noexcept;
    ~HeapCount();
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    // Bytes allocated and not yet freed since this count began (negative when more was
    // freed than allocated).
    [[nodiscard]] std::int64_t liveBytes() const noexcept;

  private:
    std::int64_t m_start;
};

}  // namespace drawonme::bench
