#include "app/web/tests/failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Replaces the global operator new and delete of the binary that links this. Kept out of the
// tests' own source, so that the compiler does not see its free() meet another's new.

namespace {

long g_succeeding = -1;  // negative: no allocation fails
bool g_failed = false;

}  // namespace

namespace drawonme {

void failAllocationAfter(long succeeding) noexcept {
    g_failed = false;
    g_succeeding = succeeding;
}

bool stopFailingAllocations() noexcept {
    g_succeeding = -1;
    return g_failed;
}

}  // namespace drawonme

void* operator new(std::size_t size) {
    if (g_succeeding >= 0 && g_succeeding-- == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
