/*
 * The replaced global operator new and delete send every allocation through malloc, aligned_alloc
 * and free, and while a HeapCount is alive they add or subtract each block's usable size to one
 * shared running total. A HeapCount records that total when it is built and reports the difference
 * from it. Its destructor clears the single global flag, so when counts overlap, the first one
 * destroyed stops counting for all of them.
 */
#include "bench/heap_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace drawonme::bench {

namespace {

bool g_counting = false;
std::int64_t g_live = 0;

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure; asking for one byte means null
    // can only mean the allocator is out of memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) {
        throw std::bad_alloc();
    }
    if (g_counting) {
        // The usable size can exceed the requested size, so the total includes the allocator's
        // rounding and matches what deallocate later subtracts for the same block.
        g_live += static_cast<std::int64_t>(malloc_usable_size(block));
    }
    return block;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at 64 gives (100 + 63) / 64 * 64 = 128.
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!block) {
        throw std::bad_alloc();
    }
    if (g_counting) {
        g_live += static_cast<std::int64_t>(malloc_usable_size(block));
    }
    return block;
}

void deallocate(void* block) noexcept {
    // A null block is skipped, so deleting null leaves the total unchanged.
    if (block && g_counting) {
        g_live -= static_cast<std::int64_t>(malloc_usable_size(block));
    }
    std::free(block);
}

}  // namespace

// The total keeps everything counted by earlier counts; starting from it means this count reports
// only what changes during its own lifetime.
HeapCount::HeapCount() noexcept : m_start(g_live) {
    g_counting = true;
}

HeapCount::~HeapCount() {
    g_counting = false;
}

std::int64_t HeapCount::liveBytes() const noexcept {
    return g_live - m_start;
}

}  // namespace drawonme::bench

// The replaced global allocation functions. Blocks freed while no count is running are not
// subtracted, so a count measures what is built and kept during its lifetime.
void* operator new(std::size_t size) {
    return drawonme::bench::allocate(size);
}
void* operator new[](std::size_t size) {
    return drawonme::bench::allocate(size);
}
// The nothrow forms turn the bad_alloc from allocate into a null result.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return drawonme::bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return drawonme::bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return drawonme::bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return drawonme::bench::allocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete[](void* block) noexcept {
    drawonme::bench::deallocate(block);
}
// Sized and aligned deletes drop their extra arguments, because free and malloc_usable_size need
// only the pointer, and free also accepts blocks from aligned_alloc.
void operator delete(void* block, std::size_t /*size*/) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete[](void* block, std::align_val_t /*alignment*/) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete(void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    drawonme::bench::deallocate(block);
}
void operator delete[](void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    drawonme::bench::deallocate(block);
}
