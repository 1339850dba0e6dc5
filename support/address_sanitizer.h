#pragma once

// Whether this build runs under AddressSanitizer (g++ says so with __SANITIZE_ADDRESS__, clang
// with __has_feature), and the marks a pool puts on the memory it keeps: a block marked free
// is reported on any access, as a freed block of the heap would be, until it is marked in use
// again. Without AddressSanitizer the marks are nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define DRAWONME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAWONME_ASAN 1
#endif
#endif

#ifdef DRAWONME_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace drawonme {

inline void markFree([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifdef DRAWONME_ASAN
    __asan_poison_memory_region(block, size);
#endif
}

inline void markInUse([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifdef DRAWONME_ASAN
    __asan_unpoison_memory_region(block, size);
#endif
}

}  // namespace drawonme
