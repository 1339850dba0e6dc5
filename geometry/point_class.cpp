#include "geometry/point_class.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "itemstack/variant.h"
#include "support/address_sanitizer.h"
#include "support/uninitialised_array.h"

namespace drawonme {

namespace {

// Member names are matched without regard to letter case, as late-bound names are.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char l, unsigned char r) {
        return std::tolower(l) == std::tolower(r);
    });
}

// Slots of PointClass size in chunks, handed out from a free list. The program has one thread.
// When the last point goes, every chunk but the first goes back to the heap. A free slot is
// marked free from the moment it joins the list until it is handed out again, so that under
// AddressSanitizer a point used after its release is reported as one from the heap would be.
class PointPool {
  public:
    void* allocate() {
        if (!m_free) {
            refill();
        }
        Slot* slot = m_free;
        markInUse(slot, sizeof(Slot));
        m_free = slot->next;
        ++m_live;
        return slot;
    }
    void release(void* block) noexcept {
        auto* slot = static_cast<Slot*>(block);
        slot->next = m_free;
        markFree(slot, sizeof(Slot));
        m_free = slot;
        if (--m_live == 0 && m_chunks.size() > 1) {
            for (const auto& chunk : m_chunks) {
                markInUse(chunk.get(), kChunkSlots * sizeof(Slot));
            }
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
        markFree(chunk, kChunkSlots * sizeof(Slot));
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

}  // namespace

void* PointClass::operator new(std::size_t size) {
    if (size == sizeof(PointClass)) {
        return pointPool().allocate();
    }
    return ::operator new(size);
}

void PointClass::operator delete(void* block, std::size_t size) noexcept {
    if (size == sizeof(PointClass)) {
        pointPool().release(block);
        return;
    }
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
