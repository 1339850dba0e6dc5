#include "quadtree/quad_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing/main_window.h"
#include "drawing/surface.h"
#include "itemstack/runtime_error.h"
#include "itemstack/vbstack_internals.h"
#include "quadtree/node_storage.h"

namespace drawonme {

using namespace quadtree_storage;

namespace {

void requireValidCapacity(std::int32_t capacity) {
    if (capacity < 1) {
        throw RuntimeError(
            "Invalid procedure call: a QuadTree's Capacity must be at least 1, not " +
            std::to_string(capacity));
    }
}

// What the walks tell whoever watches them: Query each node it visits (its box) and each
// point it tests (and whether the range holds it), Insert the node it splits (its box and the
// points it holds) and the depth where it stores the point. The walks are templates on their
// watcher, so the one that watches nothing compiles to the walk without watching.
struct Unwatched {
    static void visited(const Bounds& /*box*/) noexcept {}
    static void tested(const PointClass& /*point*/, bool /*found*/) noexcept {}
    static void split(const Bounds& /*box*/, std::size_t /*pointsHeld*/) noexcept {}
    static void stored(int /*depth*/) noexcept {}
};

struct CountingQuery {
    QueryFigures& figures;
    void visited(const Bounds& /*box*/) const noexcept { ++figures.nodesVisited; }
    void tested(const PointClass& /*point*/, bool found) const noexcept {
        ++figures.pointsTested;
        figures.pointsFound += found ? 1 : 0;
    }
};

struct RecordingQuery {
    QueryWork& work;
    void visited(const Bounds& box) const { work.nodesVisited.push_back(box); }
    void tested(const PointClass& point, bool found) const {
        work.pointsTested.push_back({point.x, point.y, found});
    }
};

struct RecordingInsert {
    InsertWork& work;
    void split(const Bounds& box, std::size_t pointsHeld) const {
        work.split = InsertWork::Split{box, pointsHeld};
    }
    void stored(int depth) const { work.storedAtDepth = depth; }
};

}  // namespace

// The tree's nodes in their arenas, the root's rectangle, and the walks over them.
struct QuadTree::Nodes {
    Node root;
    Bounds boundary;    // the root's rectangle
    Bounds splitBasis;  // the rectangle the root's children were cut from
    // The capacity of every node below the root: the root's when it last split.
    std::int32_t childCapacity = kDefaultCapacity;
    // Walks since the groups were due to be put in walk order (keepInWalkOrder).
    int walksSinceDue = 0;
    GroupArena groups;
    SlotArena slots;

    ~Nodes() {
        // Every node lives in the root or in a group, so no walk (and no recursion) is
        // needed; groups on the free list hold no points.
        releasePoints(root);
        groups.forEachNode([this](Node& node) { releasePoints(node); });
    }

    // The rectangle a node's children were cut from: its own, except for the root, which
    // Init may have given a new rectangle since.
    [[nodiscard]] const Bounds& basisOf(const Node& node, const Bounds& box) const noexcept {
        return &node == &root ? splitBasis : box;
    }

    void append(Node& node, PointClass& point);
    void subdivide(Node& node, std::int32_t capacity);
    template <class Watch>
    bool insert(PointClass& point, std::int32_t capacity, const Watch& watch);
    template <class Watch>
    bool insertBelowRoot(PointClass& point, const Watch& watch);
    void releasePoints(Node& node) noexcept;
    void releaseSubtree(Node& node) noexcept;
    template <class Watch>
    [[nodiscard]] Ref<VBSTack> query(const Bounds& range, const Watch& watch);
    template <class Watch>
    void gather(const Node& node, const Bounds& box, const Bounds& range,
                std::vector<PointClass*>& candidates, const Watch& watch) const;
    void keepInWalkOrder();
    class DrawQueue;
    void draw(DrawQueue& queue) const;
    [[nodiscard]] int depthBelow(const Node& node) const noexcept;
    [[nodiscard]] std::size_t countNodes(const Node& node) const noexcept;
    [[nodiscard]] std::size_t countPoints(const Node& node) const noexcept;
};

QuadTree::QuadTree() : m_nodes(std::make_unique<Nodes>()) {
    class_initialize();
}

QuadTree::~QuadTree() = default;

void QuadTree::setCapacity(std::int32_t capacity) {
    requireValidCapacity(capacity);
    m_capacity = capacity;
}

void QuadTree::Init(const RectangleClass& Boundary_, std::int32_t capacity_) {
    requireValidCapacity(capacity_);
    m_nodes->boundary = Boundary_.bounds();
    m_capacity = capacity_;
}

void QuadTree::Nodes::append(Node& node, PointClass& point) {
    const std::uint32_t count = node.count;
    if (count < kInlinePoints) {
        node.slots.inlined[count] = &point;
    } else {
        if (count == kInlinePoints) {
            PointClass** block = slots.allocate(kSmallestSizeClass);
            std::copy_n(node.slots.inlined, count, block);
            node.slots.spilled = block;
        } else if (std::has_single_bit(count) && count >= (1U << kSmallestSizeClass)) {
            if (count == std::numeric_limits<std::uint32_t>::max() / 2 + 1) {
                throw RuntimeError("Out of memory: a QuadTree node holds at most 2^31 points");
            }
            PointClass** grown = slots.allocate(sizeClassFor(count + 1));
            std::copy_n(node.slots.spilled, count, grown);
            slots.release(node.slots.spilled, sizeClassFor(count));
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
    return m_nodes->insert(*point_, m_capacity, Unwatched{});
}

bool QuadTree::Insert(const Ref<PointClass>& point_, InsertWork& work) {
    if (!point_) {
        throw RuntimeError("Object variable not set: Insert needs a point, not Nothing");
    }
    work = {point_->x, point_->y, std::nullopt, std::nullopt};
    return m_nodes->insert(*point_, m_capacity, RecordingInsert{work});
}

// `capacity` is the root's.
template <class Watch>
bool QuadTree::Nodes::insert(PointClass& point, std::int32_t capacity, const Watch& watch) {
    if (!contains(boundary, point.x, point.y)) {
        return false;
    }
    if (std::cmp_less(root.count, capacity)) {
        append(root, point);
        watch.stored(0);
        return true;
    }
    if (!root.divided()) {
        if (!splitsBox(boundary, splitPointOf(boundary))) {
            append(root, point);
            watch.stored(0);
            return true;
        }
        watch.split(boundary, root.count);
        subdivide(root, capacity);
    }
    return insertBelowRoot(point, watch);
}

// The point lies inside the root's rectangle, and the root is full and divided.
template <class Watch>
bool QuadTree::Nodes::insertBelowRoot(PointClass& point, const Watch& watch) {
    const float x = point.x;
    const float y = point.y;
    // The root's children were cut from splitBasis, which Init may since have replaced, and
    // Subdivide may have cut a box the split does not tile: ask each child in turn.
    const SplitPoint rootSplit = splitPointOf(splitBasis);
    Bounds box;
    Node* node = nullptr;
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        box = childBox(splitBasis, rootSplit, q);
        if (contains(box, x, y)) {
            node = &groups[root.children].nodes[q];
            break;
        }
    }
    if (!node) {
        return false;
    }
    // Below the root every divided box was split strictly inside, so its children tile it and
    // the point, inside the box, lies in exactly the quarter the comparisons give.
    const auto capacity = static_cast<std::uint32_t>(childCapacity);
    for (int depth = 1;; ++depth) {
        if (node->count < capacity) {
            append(*node, point);
            watch.stored(depth);
            return true;
        }
        const SplitPoint split = splitPointOf(box);
        if (!node->divided()) {
            if (!splitsBox(box, split)) {
                append(*node, point);
                watch.stored(depth);
                return true;
            }
            watch.split(box, node->count);
            subdivide(*node, childCapacity);
        }
        const unsigned q = quadrantOf(x, y, split);
        box = childBox(box, split, q);
        node = &groups[node->children].nodes[q];
    }
}

void QuadTree::Subdivide() {
    m_nodes->subdivide(m_nodes->root, m_capacity);
}

// `capacity` is the node's own: children take the capacity their parent has now.
void QuadTree::Nodes::subdivide(Node& node, std::int32_t capacity) {
    const GroupIndex group = groups.allocate();
    if (&node == &root) {
        childCapacity = capacity;
        splitBasis = boundary;
    }
    if (node.divided()) {
        const GroupIndex old = node.children;
        node.children = group;
        for (Node& child : groups[old].nodes) {
            releaseSubtree(child);
        }
        groups.release(old);
        return;
    }
    node.children = group;
}

void QuadTree::Nodes::releasePoints(Node& node) noexcept {
    PointClass* const* points = node.points();
    for (std::uint32_t i = 0; i < node.count; ++i) {
        points[i]->release();
    }
    if (node.count > kInlinePoints) {
        slots.release(node.slots.spilled, sizeClassFor(node.count));
    }
    node.count = 0;
    node.slots = {};
}

void QuadTree::Nodes::releaseSubtree(Node& node) noexcept {
    releasePoints(node);
    if (node.divided()) {
        for (Node& child : groups[node.children].nodes) {
            releaseSubtree(child);
        }
        groups.release(node.children);
        node.children = kNoChildren;
    }
}

namespace {

// The gathering walk's list, kept from one query to the next to save an allocation per
// query. A query takes it out for its length, so one query started inside another (of any
// tree) would find it empty and use a fresh one rather than the list in use.
thread_local std::vector<PointClass*> t_candidates;

}  // namespace

Ref<VBSTack> QuadTree::Query(const RectangleClass& range) const {
    return m_nodes->query(range.bounds(), Unwatched{});
}

Ref<VBSTack> QuadTree::Query(const RectangleClass& range, QueryFigures& figures) const {
    figures = {};
    return m_nodes->query(range.bounds(), CountingQuery{figures});
}

Ref<VBSTack> QuadTree::Query(const RectangleClass& range, QueryWork& work) const {
    work.range = range.bounds();
    work.nodesVisited.clear();
    work.pointsTested.clear();
    return m_nodes->query(work.range, RecordingQuery{work});
}

template <class Watch>
Ref<VBSTack> QuadTree::Nodes::query(const Bounds& r, const Watch& watch) {
    keepInWalkOrder();  // the storage, not the tree, may change here
    auto result = makeRef<VBSTack>();
    // First the walk gathers, in pre-order, every point of the nodes the range reaches; then
    // each is tested against the range in that order. Testing reads the point objects, which
    // lie wherever they were allocated: apart from the walk, those reads can be prefetched.
    std::vector<PointClass*> candidates = std::exchange(t_candidates, {});
    candidates.clear();
    if (intersects(boundary, r)) {
        gather(root, boundary, r, candidates, watch);
    }
    constexpr std::size_t kAhead = 16;
    const std::size_t n = candidates.size();
    VBSTackInternals::reserveItems(*result, n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(candidates[i + kAhead], 1);
        }
        PointClass& point = *candidates[i];
        const bool found = contains(r, point.x, point.y);
        watch.tested(point, found);
        if (found) {
            VBSTackInternals::pushObject(*result, point);
        }
    }
    t_candidates = std::move(candidates);
    return result;
}

// The node's box intersects the range. Only the children whose boxes do are visited, and the
// groups below them are fetched ahead while the others are walked.
template <class Watch>
void QuadTree::Nodes::gather(const Node& node, const Bounds& box, const Bounds& range,
                             std::vector<PointClass*>& candidates, const Watch& watch) const {
    watch.visited(box);
    PointClass* const* points = node.points();
    candidates.insert(candidates.end(), points, points + node.count);
    if (!node.divided()) {
        return;
    }
    const Bounds& basis = basisOf(node, box);
    const SplitPoint split = splitPointOf(basis);
    const Group& group = groups[node.children];
    std::array<Bounds, 4> boxes;
    std::array<bool, 4> reached{};
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        boxes[q] = childBox(basis, split, q);
        reached[q] = intersects(boxes[q], range);
        if (reached[q] && group.nodes[q].divided()) {
            groups.prefetch(group.nodes[q].children);
        }
    }
    for (unsigned q = NorthWest; q <= SouthEast; ++q) {
        if (reached[q]) {
            gather(group.nodes[q], boxes[q], range, candidates, watch);
        }
    }
}

// The drawing calls of a walk, queued in order and made in runs. A circle reads its point
// object, which lies wherever it was allocated; queued, the reads are prefetched while the
// walk goes on, and the calls are made when they have arrived.
class QuadTree::Nodes::DrawQueue {
  public:
    explicit DrawQueue(DrawingSurface& surface) noexcept : m_surface(surface) {}
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Queues a node's box, then a circle at each of its points. A node holds up to four
    // points inline: all four slots are queued and `count` of them kept (the others, empty,
    // are written over by what comes next), since a loop of `count` steps would branch the
    // way the drawing goes, which no predictor follows. Prefetching an empty slot does nothing.
    void node(const Bounds& box, const Node& node) {
        if (m_size > kRun - 1 - kInlinePoints) {  // room for the box and all four slots
            flush();
        }
        m_ops[m_size++] = {box, nullptr};
        if (node.count > kInlinePoints) {
            for (std::uint32_t i = 0; i < node.count; ++i) {
                circle(node.slots.spilled[i]);
            }
            return;
        }
        for (std::uint32_t i = 0; i < kInlinePoints; ++i) {
            PointClass* const point = node.slots.inlined[i];
            __builtin_prefetch(point);
            m_ops[m_size + i].point = point;
        }
        m_size += node.count;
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

    void circle(const PointClass* point) {
        if (m_size == kRun) {
            flush();
        }
        __builtin_prefetch(point);
        m_ops[m_size++].point = point;
    }
    static constexpr std::size_t kRun = 256;

    DrawingSurface& m_surface;
    std::array<Op, kRun> m_ops;
    std::size_t m_size = 0;
};

Variant QuadTree::Draw() const {
    draw(mainWindow());
    return {};
}

void QuadTree::draw(DrawingSurface& surface) const {
    m_nodes->keepInWalkOrder();  // the storage, not the tree, may change here
    Nodes::DrawQueue queue(surface);
    m_nodes->draw(queue);
    queue.flush();
}

// A walk (Draw reads every group, Query those its range reaches) reads a node's group of
// children when it comes to the node, in pre-order, and each group lies wherever the split
// that made it put it: one cache miss after another, since each group holds the index of the
// next. Moved into the order the walks read them, the groups are fetched ahead. The tree's
// nodes, points and order stay as they were; only the storage changes.
//
// Moving them (in place, no second arena) costs about half a redraw of the whole tree, and
// saves a sixth or so of every redraw after it. So it waits until an eighth of the groups in
// use have been allocated since the last time (at most eight groups moved per group allocated,
// and at least seven in eight in walk order before that), and then until the tree has been
// walked a few times more: a tree that is built and then drawn once never pays for it.
void QuadTree::Nodes::keepInWalkOrder() {
    constexpr GroupIndex kShareOutOfOrder = 8;
    constexpr int kWalksFirst = 4;
    if (groups.outOfOrder() <= groups.live() / kShareOutOfOrder) {
        walksSinceDue = 0;
        return;
    }
    if (++walksSinceDue < kWalksFirst) {
        return;
    }
    root.children = groups.putInWalkOrder(root.children);
    walksSinceDue = 0;
}

void QuadTree::Nodes::draw(DrawQueue& queue) const {
    // Pre-order without recursion: the walk goes on with a divided node's first child at once
    // and keeps the other three, with their boxes, for later, the next on top. Room for three
    // more is made once per divided node.
    struct Pending {
        const Node* node;
        Bounds box;
    };
    std::vector<Pending> pending(64);
    std::size_t waiting = 0;
    const Node* node = &root;
    Bounds box = boundary;
    for (;;) {
        queue.node(box, *node);
        if (node->divided()) {
            const Bounds& basis = basisOf(*node, box);
            const SplitPoint split = splitPointOf(basis);
            const Group& group = groups[node->children];
            for (const Node& child : group.nodes) {
                if (child.divided()) {
                    groups.prefetch(child.children);
                }
            }
            if (pending.size() - waiting < 3) {
                pending.resize(2 * pending.size());
            }
            for (unsigned q = SouthEast; q > NorthWest; --q) {
                pending[waiting++] = {&group.nodes[q], childBox(basis, split, q)};
            }
            node = &group.nodes[NorthWest];
            box = childBox(basis, split, NorthWest);
        } else if (waiting > 0) {
            --waiting;
            node = pending[waiting].node;
            box = pending[waiting].box;
        } else {
            return;
        }
    }
}

bool QuadTree::divided() const noexcept {
    return m_nodes->root.divided();
}

int QuadTree::depth() const noexcept {
    return m_nodes->depthBelow(m_nodes->root);
}

int QuadTree::Nodes::depthBelow(const Node& node) const noexcept {
    if (!node.divided()) {
        return 0;
    }
    int deepest = 0;
    for (const Node& child : groups[node.children].nodes) {
        deepest = std::max(deepest, depthBelow(child));
    }
    return deepest + 1;
}

std::size_t QuadTree::nodeCount() const noexcept {
    return m_nodes->countNodes(m_nodes->root);
}

TreeFigures QuadTree::figures() const noexcept {
    return {m_nodes->countPoints(m_nodes->root), nodeCount(), depth()};
}

std::size_t QuadTree::Nodes::countPoints(const Node& node) const noexcept {
    std::size_t total = node.count;
    if (node.divided()) {
        for (const Node& child : groups[node.children].nodes) {
            total += countPoints(child);
        }
    }
    return total;
}

std::size_t QuadTree::Nodes::countNodes(const Node& node) const noexcept {
    std::size_t total = 1;
    if (node.divided()) {
        for (const Node& child : groups[node.children].nodes) {
            total += countNodes(child);
        }
    }
    return total;
}

}  // namespace drawonme
