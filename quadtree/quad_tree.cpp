#include "quadtree/quad_tree.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <utility>

#include "drawing/main_window.h"
#include "drawing/surface.h"
#include "itemstack/runtime_error.h"
#include "itemstack/vbstack_internals.h"

namespace drawonme {

namespace {

void requireValidCapacity(std::int32_t capacity) {
    if (capacity < 1) {
        throw RuntimeError(
            "Invalid procedure call: a QuadTree's Capacity must be at least 1, not " +
            std::to_string(capacity));
    }
}

struct SplitPoint {
    float mx;
    float my;
};

// The midpoints, summed in double and halved, then rounded to Single once.
SplitPoint splitPointOf(const Bounds& box) noexcept {
    return {static_cast<float>((static_cast<double>(box.x2) + box.x1) * 0.5),
            static_cast<float>((static_cast<double>(box.y1) + box.y2) * 0.5)};
}

// Whether splitting at this point gives four quarters each smaller than the box; false once
// the Single precision runs out (or for NaN edges), which is what bounds the depth.
bool splitsBox(const Bounds& box, SplitPoint split) noexcept {
    return box.x1 < split.mx && split.mx < box.x2 && box.y1 < split.my && split.my < box.y2;
}

// A node's points spill into a block of 2^k slots, at least eight: the size follows from
// the count.
constexpr unsigned kSmallestSizeClass = 3;

unsigned sizeClassFor(std::uint32_t count) noexcept {
    return std::max(kSmallestSizeClass, static_cast<unsigned>(std::bit_width(count - 1)));
}

// Where a point lies among the four quarters of a box that splits at (mx, my): the formula
// for boxes that the split tiles, as every box that Insert splits is.
unsigned quadrantOf(float x, float y, SplitPoint split) noexcept {
    return (x >= split.mx ? 1U : 0U) | (y >= split.my ? 2U : 0U);
}

// The children's rectangles, indexed by quadrant.
Bounds childBox(const Bounds& b, SplitPoint split, unsigned quadrant) noexcept {
    const bool east = (quadrant & 1U) != 0;
    const bool south = (quadrant & 2U) != 0;
    return {east ? split.mx : b.x1, south ? split.my : b.y1, east ? b.x2 : split.mx,
            south ? b.y2 : split.my};
}

}  // namespace

QuadTree::GroupIndex QuadTree::GroupArena::allocate() {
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
    (*this)[group] = Group{};
    return group;
}

void QuadTree::GroupArena::release(GroupIndex group) noexcept {
    (*this)[group].nodes[0].children = m_free;
    m_free = group;
}

PointClass** QuadTree::SlotArena::allocate(unsigned sizeClass) {
    SizeClass& c = m_classes[sizeClass];
    if (c.free) {
        PointClass** block = c.free;
        c.free = reinterpret_cast<PointClass**>(block[0]);
        return block;
    }
    const std::size_t slots = std::size_t{1} << sizeClass;
    if (static_cast<std::size_t>(c.end - c.next) < slots) {
        constexpr std::size_t kChunkSlots = 8192;  // 64 KiB
        const std::size_t chunkSlots = std::max(kChunkSlots, slots);
        m_chunks.push_back(std::make_unique_for_overwrite<PointClass*[]>(chunkSlots));
        c.next = m_chunks.back().get();
        c.end = c.next + chunkSlots;
    }
    PointClass** block = c.next;
    c.next += slots;
    return block;
}

void QuadTree::SlotArena::release(PointClass** block, unsigned sizeClass) noexcept {
    SizeClass& c = m_classes[sizeClass];
    block[0] = reinterpret_cast<PointClass*>(c.free);
    c.free = block;
}

QuadTree::~QuadTree() {
    // Every node lives in the root or in a group, so no walk (and no recursion) is needed;
    // groups on the free list hold no points.
    releasePoints(m_root);
    m_groups.forEachNode([this](Node& node) { releasePoints(node); });
}

void QuadTree::setCapacity(std::int32_t capacity) {
    requireValidCapacity(capacity);
    m_capacity = capacity;
}

void QuadTree::Init(const RectangleClass& Boundary_, std::int32_t capacity_) {
    requireValidCapacity(capacity_);
    m_boundary = Boundary_.bounds();
    m_capacity = capacity_;
}

void QuadTree::append(Node& node, PointClass& point) {
    const std::uint32_t count = node.count;
    if (count < kInlinePoints) {
        node.slots.inlined[count] = &point;
    } else {
        if (count == kInlinePoints) {
            PointClass** block = m_slots.allocate(kSmallestSizeClass);
            std::copy_n(node.slots.inlined, count, block);
            node.slots.spilled = block;
        } else if (std::has_single_bit(count) && count >= (1U << kSmallestSizeClass)) {
            if (count == std::numeric_limits<std::uint32_t>::max() / 2 + 1) {
                throw RuntimeError("Out of memory: a QuadTree node holds at most 2^31 points");
            }
            PointClass** grown = m_slots.allocate(sizeClassFor(count + 1));
            std::copy_n(node.slots.spilled, count, grown);
            m_slots.release(node.slots.spilled, sizeClassFor(count));
            node.slots.spilled = grown;
        }
        node.slots.spilled[count] = &point;
    }
    point.retain();
    node.count = count + 1;
}

bool QuadTree::Insert(const Ref<PointClass>& point_) {
    if (!point_) {
        throw RuntimeError("Object variable not set: Insert needs a point, not Nothing");
    }
    PointClass& point = *point_;
    const float x = point.x;
    const float y = point.y;
    if (!contains(m_boundary, x, y)) {
        return false;
    }
    if (std::cmp_less(m_root.count, m_capacity)) {
        append(m_root, point);
        return true;
    }
    if (m_root.children == kNoChildren) {
        if (!splitsBox(m_boundary, splitPointOf(m_boundary))) {
            append(m_root, point);
            return true;
        }
        subdivide(m_root);
    }
    // The root's children were cut from m_splitBasis, which Init may since have replaced, and
    // Subdivide may have cut a box the split does not tile: ask each child in turn.
    const SplitPoint rootSplit = splitPointOf(m_splitBasis);
    Bounds box;
    Node* node = nullptr;
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        box = childBox(m_splitBasis, rootSplit, q);
        if (contains(box, x, y)) {
            node = &m_groups[m_root.children].nodes[q];
            break;
        }
    }
    if (!node) {
        return false;
    }
    // Below the root every divided box was split strictly inside, so its children tile it and
    // the point, inside the box, lies in exactly the quarter the comparisons give.
    const auto capacity = static_cast<std::uint32_t>(m_childCapacity);
    for (;;) {
        if (node->count < capacity) {
            append(*node, point);
            return true;
        }
        const SplitPoint split = splitPointOf(box);
        if (node->children == kNoChildren) {
            if (!splitsBox(box, split)) {
                append(*node, point);
                return true;
            }
            subdivide(*node);
        }
        const unsigned q = quadrantOf(x, y, split);
        box = childBox(box, split, q);
        node = &m_groups[node->children].nodes[q];
    }
}

void QuadTree::Subdivide() {
    subdivide(m_root);
}

void QuadTree::subdivide(Node& node) {
    const GroupIndex group = m_groups.allocate();
    if (&node == &m_root) {
        // Children take the capacity their parent has now; below the root it never changes.
        m_childCapacity = m_capacity;
        m_splitBasis = m_boundary;
    }
    if (node.children != kNoChildren) {
        const GroupIndex old = node.children;
        node.children = group;
        for (Node& child : m_groups[old].nodes) {
            releaseSubtree(child);
        }
        m_groups.release(old);
        return;
    }
    node.children = group;
}

void QuadTree::releasePoints(Node& node) noexcept {
    PointClass* const* points = node.points();
    for (std::uint32_t i = 0; i < node.count; ++i) {
        points[i]->release();
    }
    if (node.count > kInlinePoints) {
        m_slots.release(node.slots.spilled, sizeClassFor(node.count));
    }
    node.count = 0;
    node.slots = {};
}

void QuadTree::releaseSubtree(Node& node) noexcept {
    releasePoints(node);
    if (node.children != kNoChildren) {
        for (Node& child : m_groups[node.children].nodes) {
            releaseSubtree(child);
        }
        m_groups.release(node.children);
        node.children = kNoChildren;
    }
}

Ref<VBSTack> QuadTree::Query(const RectangleClass& range) const {
    auto result = makeRef<VBSTack>();
    const Bounds r = range.bounds();
    // First the walk gathers, in pre-order, every point of the nodes the range reaches; then
    // each is tested against the range in that order. Testing reads the point objects, which
    // lie wherever they were allocated: apart from the walk, those reads can be prefetched.
    std::vector<PointClass*>& candidates = m_candidates;
    candidates.clear();
    if (intersects(m_boundary, r)) {
        gather(m_root, m_boundary, r, candidates);
    }
    constexpr std::size_t kAhead = 16;
    const std::size_t n = candidates.size();
    VBSTackInternals::reserveItems(*result, n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(candidates[i + kAhead], 1);
        }
        PointClass& point = *candidates[i];
        if (contains(r, point.x, point.y)) {
            VBSTackInternals::pushObject(*result, point);
        }
    }
    return result;
}

// The node's box intersects the range. Only the children whose boxes do are visited, and the
// groups below them are fetched ahead while the others are walked.
void QuadTree::gather(const Node& node, const Bounds& box, const Bounds& range,
                      std::vector<PointClass*>& candidates) const {
    PointClass* const* points = node.points();
    for (std::uint32_t i = 0; i < node.count; ++i) {
        candidates.push_back(points[i]);
    }
    if (node.children == kNoChildren) {
        return;
    }
    const Bounds& basis = &node == &m_root ? m_splitBasis : box;
    const SplitPoint split = splitPointOf(basis);
    const Group& group = m_groups[node.children];
    std::array<Bounds, 4> boxes;
    std::array<bool, 4> reached{};
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        boxes[q] = childBox(basis, split, q);
        reached[q] = intersects(boxes[q], range);
        if (reached[q] && group.nodes[q].children != kNoChildren) {
            prefetchGroup(group.nodes[q].children);
        }
    }
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        if (reached[q]) {
            gather(group.nodes[q], boxes[q], range, candidates);
        }
    }
}

// The drawing calls of a walk, queued in order and made in runs. A circle reads its point
// object, which lies wherever it was allocated; queued, the reads are prefetched while the
// walk goes on, and the calls are made when they have arrived.
class QuadTree::DrawQueue {
  public:
    explicit DrawQueue(DrawingSurface& surface) noexcept : m_surface(surface) {}

    void box(const Bounds& box) {
        if (m_size == kRun) {
            flush();
        }
        m_ops[m_size++] = {box, nullptr};
    }
    void circle(const PointClass* point) {
        if (m_size == kRun) {
            flush();
        }
        __builtin_prefetch(point);
        m_ops[m_size++] = {{}, point};
    }
    void flush() {
        const std::size_t n = m_size;
        m_size = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Op& op = m_ops[i];
            if (op.point) {
                m_surface.Circle(op.point->x, op.point->y, kPointRadius);
            } else {
                m_surface.Line(op.box.x1, op.box.y1, op.box.x2, op.box.y2, LineShape::Box);
            }
        }
    }

  private:
    struct Op {
        Bounds box;
        const PointClass* point;  // a circle at this point, or else the box
    };
    static constexpr std::size_t kRun = 256;

    DrawingSurface& m_surface;
    std::array<Op, kRun> m_ops;
    std::size_t m_size = 0;
};

Variant QuadTree::Draw() const {
    DrawQueue queue(mainWindow());
    draw(m_root, m_boundary, queue);
    queue.flush();
    return {};
}

void QuadTree::draw(const Node& node, const Bounds& box, DrawQueue& queue) const {
    queue.box(box);
    PointClass* const* points = node.points();
    for (std::uint32_t i = 0; i < node.count; ++i) {
        queue.circle(points[i]);
    }
    if (node.children != kNoChildren) {
        const Bounds& basis = &node == &m_root ? m_splitBasis : box;
        const SplitPoint split = splitPointOf(basis);
        const Group& group = m_groups[node.children];
        for (const Node& child : group.nodes) {
            if (child.children != kNoChildren) {
                prefetchGroup(child.children);
            }
        }
        for (unsigned q = NorthWest; q <= SouthEast; ++q) {
            draw(group.nodes[q], childBox(basis, split, q), queue);
        }
    }
}

int QuadTree::depth() const noexcept {
    return depthBelow(m_root);
}

int QuadTree::depthBelow(const Node& node) const noexcept {
    if (node.children == kNoChildren) {
        return 0;
    }
    int deepest = 0;
    for (const Node& child : m_groups[node.children].nodes) {
        deepest = std::max(deepest, depthBelow(child));
    }
    return deepest + 1;
}

std::size_t QuadTree::nodeCount() const noexcept {
    return countNodes(m_root);
}

std::size_t QuadTree::countNodes(const Node& node) const noexcept {
    std::size_t total = 1;
    if (node.children != kNoChildren) {
        for (const Node& child : m_groups[node.children].nodes) {
            total += countNodes(child);
        }
    }
    return total;
}

}  // namespace drawonme
