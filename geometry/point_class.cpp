#include "geometry/point_class.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "itemstack/variant.h"
#include "support/uninitialised_array.h"

namespace drawonme {

namespace {

// Member names are matched without regard to letter case, as late-bound names are.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char l, unsigned char r) {
        return std::tolower(l) == std::tolower(r);
    });
}

#if defined(__SANITIZE_ADDRESS__)
#define DRAWONME_POINT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAWONME_POINT_POOL 0
#endif
#endif
#ifndef DRAWONME_POINT_POOL
#define DRAWONME_POINT_POOL 1
#endif

#if DRAWONME_POINT_POOL
// Slots of PointClass size in chunks, handed out from a free list. The program has one thread.
// When the last point goes, every chunk but the first goes back to the heap.
class PointPool {
  public:
    void* allocate() {
        if (!m_free) {
            refill();
        }
        Slot* slot = m_free;
        m_free = slot->next;
        ++m_live;
        return slot;
    }
    void release(void* block) noexcept {
        auto* slot = static_cast<Slot*>(block);
        slot->next = m_free;
        m_free = slot;
        if (--m_live == 0 && m_chunks.size() > 1) {
            m_chunks.resize(1);
            linkChunk(m_chunks.front().get());
        }
    }

  private:
    union Slot {
        Slot* next;
        alignas(PointClass) std::byte bytes[sizeof(PointClass)];
    };
    static constexpr std::size_t kChunkSlots = 65536 / sizeof(Slot);

    void refill() {
        m_chunks.push_back(makeUninitialisedArray<Slot>(kChunkSlots));
        linkChunk(m_chunks.back().get());
    }
    // The free list becomes the chunk's slots, in address order.
    void linkChunk(Slot* chunk) noexcept {
        for (std::size_t i = 0; i + 1 < kChunkSlots; ++i) {
            chunk[i].next = &chunk[i + 1];
        }
        chunk[kChunkSlots - 1].next = nullptr;
        m_free = chunk;
    }

    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    Slot* m_free = nullptr;
    std::size_t m_live = 0;
};

// Never destroyed: a point may go after static destruction has begun.
PointPool& pointPool() {
    static PointPool* const pool = new PointPool;
    return *pool;
}
#endif

}  // namespace

void* PointClass::operator new(std::size_t size) {
#if DRAWONME_POINT_POOL
    if (size == sizeof(PointClass)) {
        return pointPool().allocate();
    }
#endif
    return ::operator new(size);
}

void PointClass::operator delete(void* block, [[maybe_unused]] std::size_t size) noexcept {
#if DRAWONME_POINT_POOL
    if (size == sizeof(PointClass)) {
        pointPool().release(block);
        return;
    }
#endif
    // The unsized form: clang declares the sized one only with -fsized-deallocation.
    ::operator delete(block);
}

Variant PointClass::member(std::string_view name) const {
    if (sameName(name, "x")) {
        return Variant(x);
    }
    if (sameName(name, "y")) {
        return Variant(y);
    }
    return Object::member(name);
}

}  // namespace drawonme
