#include "quadtree/node_storage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "itemstack/runtime_error.h"
#include "support/uninitialised_array.h"

namespace drawonme::quadtree_storage {

unsigned sizeClassFor(std::uint32_t count) noexcept {
    return std::max(kSmallestSizeClass, static_cast<unsigned>(std::bit_width(count - 1)));
}

GroupIndex GroupArena::allocate(SplitPoint split) {
    GroupIndex group = m_free;
    if (group != kNoChildren) {
        m_free = (*this)[group].nodes[0].children;
    } else {
        if (m_used == kNoChildren) {
            throw RuntimeError("Out of memory: a QuadTree holds at most 2^32 - 1 node groups");
        }
        if ((m_used & (kChunkGroups - 1)) == 0) {
            m_chunks.push_back(std::make_unique<Group[]>(kChunkGroups));
        }
        group = m_used++;
    }
    (*this)[group] = Group{split, {}};
    ++m_live;
    ++m_outOfOrder;
    return group;
}

void GroupArena::release(GroupIndex group) noexcept {
    (*this)[group].nodes[0].children = m_free;
    m_free = group;
    --m_live;
}

void GroupArena::putInWalkOrder() {
    // Where each group goes: the groups below group 0 numbered in pre-order of their parents,
    // then the ones given back, so that the places are a permutation of the arena. This is
    // all the memory needed; nothing changes until it is had.
    std::vector<GroupIndex> place(m_used, kNoChildren);
    std::vector<GroupIndex> pending;
    GroupIndex next = 0;
    if (m_used > 0) {
        pending.push_back(0);
    }
    while (!pending.empty()) {
        const GroupIndex group = pending.back();
        pending.pop_back();
        place[group] = next++;
        const Group& nodes = (*this)[group];
        for (unsigned q = SouthEast + 1; q-- > NorthWest;) {
            if (nodes.nodes[q].divided()) {
                prefetch(nodes.nodes[q].children);
                pending.push_back(nodes.nodes[q].children);
            }
        }
    }
    const GroupIndex live = next;
    for (GroupIndex& to : place) {
        if (to == kNoChildren) {
            to = next++;
        }
    }
    // Every node's children index follows its group, while the groups are where they were.
    for (GroupIndex group = 0; group < m_used; ++group) {
        if (place[group] < live) {
            for (Node& node : (*this)[group].nodes) {
                if (node.divided()) {
                    node.children = place[node.children];
                }
            }
        }
    }
    // Each swap puts one group in its place for good.
    for (GroupIndex group = 0; group < m_used; ++group) {
        while (place[group] != group) {
            const GroupIndex to = place[group];
            std::swap((*this)[group], (*this)[to]);
            std::swap(place[group], place[to]);
        }
    }
    m_used = live;
    m_free = kNoChildren;
    m_live = live;
    m_outOfOrder = 0;
    m_chunks.resize((live + kChunkGroups - 1) >> kChunkShift);
}

PointClass** SlotArena::allocate(unsigned sizeClass) {
    SizeClass& c = m_classes[sizeClass];
    if (c.free) {
        PointClass** block = c.free;
        c.free = reinterpret_cast<PointClass**>(block[0]);
        return block;
    }
    const std::size_t slots = std::size_t{1} << sizeClass;
    if (static_cast<std::size_t>(c.end - c.next) < slots) {
        constexpr std::size_t kChunkSlots = 8192;
#if UINTPTR_MAX == UINT64_MAX
        static_assert(kChunkSlots * sizeof(PointClass*) == 64 * 1024);
#endif
        const std::size_t chunkSlots = std::max(kChunkSlots, slots);
        // Every slot is written before it is read.
        m_chunks.push_back(makeUninitialisedArray<PointClass*>(chunkSlots));
        c.next = m_chunks.back().get();
        c.end = c.next + chunkSlots;
    }
    PointClass** block = c.next;
    c.next += slots;
    return block;
}

void SlotArena::release(PointClass** block, unsigned sizeClass) noexcept {
    SizeClass& c = m_classes[sizeClass];
    block[0] = reinterpret_cast<PointClass*>(c.free);
    c.free = block;
}

}  // namespace drawonme::quadtree_storage
