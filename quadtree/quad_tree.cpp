#include "quadtree/quad_tree.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/main_window.h"
#include "drawing/surface.h"
#include "geometry/distance_order.h"
#include "itemstack/runtime_error.h"
#include "itemstack/vbstack_internals.h"
#include "quadtree/draw_queue.h"
#include "quadtree/node_storage.h"

namespace drawonme {

using namespace quadtree_storage;

// The tree: its root, and the arenas that hold every node below it.
//
// Invariants:
// - The root's rectangle is `boundary`, its Capacity the QuadTree's. Its children were cut
//   from `splitBasis`, the root's rectangle when it last split (Init may have replaced it
//   since), and every node below the root has `childCapacity`, the root's Capacity then.
// - The root's children, when it has them, are group 0 of `groups`: a root splitting again
//   gives its old groups back first and gets group 0 again, and putInWalkOrder keeps it first.
// - Below the root, Insert alone splits nodes, and only strictly inside their rectangles, so
//   a divided node's children tile it: a point inside it lies in the one child that
//   Quarters::quadrantOf names. (Subdivide may cut the root's rectangle at an edge.)
// - A node's points are counted references, in insertion order; a divided node keeps its own.
struct QuadTree::Nodes {
    Node root;
    Bounds boundary;
    Bounds splitBasis;
    std::int32_t childCapacity = kDefaultCapacity;
    SlotArena slots;
    // Where the groups lie in memory is not part of the tree's value. The const walks (Draw,
    // Query) may move them into the order they read them (keepInWalkOrder): that changes no
    // node, point or order, only where the groups lie and the children indices that follow
    // them. So the arena is mutable, and so is the count of walks that decides when.
    mutable GroupArena groups;
    mutable int walksSinceDue = 0;

    ~Nodes() {
        // Every node lives in the root or in a group, so no walk (and no recursion) is
        // needed; groups given back hold no points.
        releasePoints(root);
        groups.forEachNode([this](Node& node) { releasePoints(node); });
    }

    template <class Watch>
    bool insert(PointClass& point, std::int32_t rootCapacity, const Watch& watch);
    template <class Watch>
    void insertBelowRoot(Node& child, const Bounds& childBox, PointClass& point,
                         const Watch& watch);
    void subdivideRoot(std::int32_t capacity);

    template <class Reaches, class Visit>
    void walk(Reaches reaches, Visit visit) const;
    template <class Watch>
    [[nodiscard]] Ref<VBSTack> query(const Bounds& range, const Watch& watch) const;
    void draw(DrawingSurface& surface) const;
    template <class Watch>
    [[nodiscard]] PointClass* nearest(float x, float y, const Watch& watch) const;

    [[nodiscard]] InsertWork predictInsert(float x, float y, std::int32_t rootCapacity) const;
    [[nodiscard]] std::optional<NodePath> locate(float x, float y) const;
    void snapshotBelow(const Node& node, const Bounds& box, TreeSnapshot& out) const;

    [[nodiscard]] int depthBelow(const Node& node) const noexcept;
    [[nodiscard]] std::size_t countNodes(const Node& node) const noexcept;
    [[nodiscard]] std::size_t countPoints(const Node& node) const noexcept;

  private:
    void append(Node& node, PointClass& point);
    void split(Node& node, SplitPoint at);
    void releasePoints(Node& node) noexcept;
    void releaseChildren(Node& node) noexcept;
    void keepInWalkOrder() const;
};

namespace {

void requireValidCapacity(std::int32_t capacity) {
    if (capacity < 1) {
        throw RuntimeError(
            "Invalid procedure call: a QuadTree's Capacity must be at least 1, not " +
            std::to_string(capacity));
    }
}

PointClass& requirePoint(const Ref<PointClass>& point) {
    if (!point) {
        throw RuntimeError("Object variable not set: Insert needs a point, not Nothing");
    }
    return *point;
}

// What the walks tell whoever watches them: Query each node it visits (its box) and each
// point it tests (and whether the range holds it), Insert the node it splits (its box and the
// points it holds) and the depth where it stores the point. The walks are templates on their
// watcher, so the one that watches nothing compiles to the walk without watching.
struct Unwatched {
    static void visited(const Bounds& /*box*/) noexcept {}
    static void skipped(const Bounds& /*box*/) noexcept {}
    static void tested(const PointClass& /*point*/) noexcept {}
    static void tested(const PointClass& /*point*/, bool /*found*/) noexcept {}
    static void split(const Bounds& /*box*/, std::size_t /*pointsHeld*/) noexcept {}
    static void descended(unsigned /*quadrant*/) noexcept {}
    static void stored(int /*depth*/, const Bounds& /*box*/) noexcept {}
    static void keptBeyondCapacity() noexcept {}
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

struct CountingNearest {
    NearestFigures& figures;
    void visited(const Bounds& /*box*/) const noexcept { ++figures.nodesVisited; }
    static void skipped(const Bounds& /*box*/) noexcept {}
    void tested(const PointClass& /*point*/) const noexcept { ++figures.pointsTested; }
};

struct RecordingNearest {
    NearestWork& work;
    void visited(const Bounds& box) const { work.nodesVisited.push_back(box); }
    void skipped(const Bounds& box) const { work.nodesSkipped.push_back(box); }
    void tested(const PointClass& point) const { work.pointsTested.push_back({point.x, point.y}); }
};

struct RecordingInsert {
    InsertWork& work;
    void split(const Bounds& box, std::size_t pointsHeld) const {
        work.split = InsertWork::Split{box, pointsHeld};
    }
    void descended(unsigned quadrant) const { work.path.push_back(static_cast<Quarter>(quadrant)); }
    void stored(int depth, const Bounds& box) const {
        work.storedAtDepth = depth;
        work.storedIn = box;
    }
    void keptBeyondCapacity() const noexcept { work.keptBeyondCapacity = true; }
};

struct NotingSplit : Unwatched {
    InsertOutcome& outcome;
    explicit NotingSplit(InsertOutcome& told) noexcept : outcome(told) {}
    void split(const Bounds& /*box*/, std::size_t /*pointsHeld*/) const noexcept {
        outcome.split = true;
    }
};

}  // namespace

namespace {

// Each tree made gets a number of its own, so that two trees' versions never match, even when
// one takes the other's memory.
std::uint64_t newTreeId() noexcept {
    static std::atomic<std::uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

QuadTree::QuadTree() : m_nodes(std::make_unique<Nodes>()), m_id(newTreeId()) {
    class_initialize();
}

QuadTree::~QuadTree() = default;

void QuadTree::setCapacity(std::int32_t capacity) {
    requireValidCapacity(capacity);
    m_capacity = capacity;
    ++m_changes;
}

void QuadTree::Init(const RectangleClass& Boundary_, std::int32_t capacity_) {
    requireValidCapacity(capacity_);
    m_nodes->boundary = Boundary_.bounds();
    m_capacity = capacity_;
    ++m_changes;
}

// ---------------------------------------------------------------------------------------
// Insertion

bool QuadTree::Insert(const Ref<PointClass>& point_) {
    ++m_changes;
    return m_nodes->insert(requirePoint(point_), m_capacity, Unwatched{});
}

bool QuadTree::Insert(const Ref<PointClass>& point_, InsertWork& work) {
    ++m_changes;
    PointClass& point = requirePoint(point_);
    work = {};
    work.x = point.x;
    work.y = point.y;
    return m_nodes->insert(point, m_capacity, RecordingInsert{work});
}

bool QuadTree::Insert(const Ref<PointClass>& point_, InsertOutcome& outcome) {
    ++m_changes;
    outcome = {};
    return m_nodes->insert(requirePoint(point_), m_capacity, NotingSplit{outcome});
}

// The root first: its rectangle and Capacity are its own, and its children were cut from
// splitBasis, which need not be its rectangle now, so the child whose quarter would hold the
// point is asked whether it does.
template <class Watch>
bool QuadTree::Nodes::insert(PointClass& point, std::int32_t rootCapacity, const Watch& watch) {
    if (!contains(boundary, point.x, point.y)) {
        return false;
    }
    if (std::cmp_less(root.count, rootCapacity)) {
        append(root, point);
        watch.stored(0, boundary);
        return true;
    }
    if (!root.divided()) {
        if (!Quarters(boundary).shrink()) {
            append(root, point);
            watch.keptBeyondCapacity();
            watch.stored(0, boundary);
            return true;
        }
        watch.split(boundary, root.count);
        subdivideRoot(rootCapacity);
    }
    Group& children = groups[root.children];
    const Quarters quarters(splitBasis, children.split);
    const unsigned q = quarters.quadrantOf(point.x, point.y);
    const Bounds box = quarters[q];
    if (!contains(box, point.x, point.y)) {
        return false;
    }
    watch.descended(q);
    insertBelowRoot(children.nodes[q], box, point, watch);
    return true;
}

// `box` is the child's rectangle and holds the point. The point goes down through full nodes
// to the first with room, splitting a full leaf on the way if it can. Going down takes each
// split point from the children's group, so that a level costs no arithmetic: a step waits
// only for the group before it.
template <class Watch>
void QuadTree::Nodes::insertBelowRoot(Node& child, const Bounds& childBox, PointClass& point,
                                      const Watch& watch) {
    const auto capacity = static_cast<std::uint32_t>(childCapacity);
    const float x = point.x;
    const float y = point.y;
    Quarters::Edges edges = {childBox.x1, childBox.y1, childBox.x2, childBox.y2};
    const auto box = [&edges] { return Bounds{edges[0], edges[1], edges[2], edges[3]}; };
    Node* node = &child;
    for (int depth = 1;; ++depth) {
        if (node->count < capacity) {
            append(*node, point);
            watch.stored(depth, box());
            return;
        }
        if (!node->divided()) {
            const Quarters cut(box());
            if (!cut.shrink()) {
                append(*node, point);
                watch.keptBeyondCapacity();
                watch.stored(depth, box());
                return;
            }
            watch.split(box(), node->count);
            split(*node, cut.split());
        }
        Group& children = groups[node->children];
        const unsigned q = Quarters::narrow(children.split, x, y, edges);
        watch.descended(q);
        node = &children.nodes[q];
    }
}

void QuadTree::Subdivide() {
    ++m_changes;
    m_nodes->subdivideRoot(m_capacity);
}

// New empty children for the root, cut from its rectangle now and given its Capacity now.
// Children it had go first, with their points: given back last, group 0 is the one the
// arena hands out again.
void QuadTree::Nodes::subdivideRoot(std::int32_t capacity) {
    releaseChildren(root);
    root.children = groups.allocate(Quarters(boundary).split());
    splitBasis = boundary;
    childCapacity = capacity;
}

// ---------------------------------------------------------------------------------------
// The walk that Query and Draw share

namespace {

// A node as a walk meets it: the node and its rectangle.
struct NodeAt {
    const Node* node;
    Bounds box;
};

// A vector kept from one walk to the next on this thread, to save an allocation per walk. A
// walk takes it out for its length, so a walk started inside another (of any tree, by a
// watcher or a surface) finds none kept and starts a fresh one.
template <class T>
class ReusedVector {
  public:
    ReusedVector() : m_items(std::exchange(t_kept, {})) {}
    ~ReusedVector() { t_kept = std::move(m_items); }
    ReusedVector(const ReusedVector&) = delete;
    ReusedVector& operator=(const ReusedVector&) = delete;

    std::vector<T>& operator*() noexcept { return m_items; }

  private:
    static thread_local std::vector<T> t_kept;
    std::vector<T> m_items;
};

template <class T>
thread_local std::vector<T> ReusedVector<T>::t_kept;

}  // namespace

// Pre-order, the children of a node in the order NorthWest..SouthEast, entering only the
// nodes whose rectangle `reaches` accepts (Query's range reaches some, Draw's everything);
// `visit(node, box)` for each. The nodes still to visit wait on a stack, the next on top,
// with their rectangles, each worked out from its parent's by Quarters. As a node's children
// are queued, the groups of theirs that will be visited are fetched, so that they have come
// when the walk reaches them; and the walk first moves the groups into the order it reads
// them, when that is due (keepInWalkOrder).
template <class Reaches, class Visit>
void QuadTree::Nodes::walk(Reaches reaches, Visit visit) const {
    keepInWalkOrder();
    if (!reaches(boundary)) {
        return;
    }
    visit(root, boundary);
    if (!root.divided()) {
        return;
    }
    // The nodes still to visit, the next on top. Kept in locals, the stack's address and
    // room stay in registers across the visits, which may call anything.
    ReusedVector<NodeAt> kept;
    std::vector<NodeAt>& storage = *kept;
    storage.resize(std::max<std::size_t>(storage.size(), 64));
    NodeAt* pending = storage.data();
    std::size_t room = storage.size();
    std::size_t waiting = 0;
    // The group whose nodes are queued next, and the rectangle they were cut from: for the
    // root's children splitBasis, for every other node's its own rectangle (in its entry on
    // the stack, which the queueing writes over only after cutting it).
    GroupIndex children = root.children;
    const Bounds* cutFrom = &splitBasis;
    for (;;) {
        const Group& group = groups[children];
        const Quarters quarters(*cutFrom, group.split);  // copies the rectangle, before a resize
        if (room - waiting < 4) {
            storage.resize(2 * room);
            pending = storage.data();
            room = storage.size();
        }
        for (unsigned q = SouthEast + 1; q-- > NorthWest;) {  // NorthWest on top
            const Bounds box = quarters[q];
            if (reaches(box)) {
                const Node& child = group.nodes[q];
                if (child.divided()) {
                    groups.prefetch(child.children);
                }
                pending[waiting++] = {&child, box};
            }
        }
        // Visits the waiting nodes until one has children of its own.
        do {
            if (waiting == 0) {
                return;
            }
            const NodeAt& next = pending[--waiting];
            visit(*next.node, next.box);
            children = next.node->children;
            cutFrom = &next.box;
        } while (children == kNoChildren);
    }
}

// ---------------------------------------------------------------------------------------
// Query and Draw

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

// First the walk gathers, in pre-order, every point of the nodes the range reaches; then each
// is tested against the range in that order. Testing reads the point objects, which lie
// wherever they were allocated: apart from the walk, those reads can be fetched ahead.
template <class Watch>
Ref<VBSTack> QuadTree::Nodes::query(const Bounds& range, const Watch& watch) const {
    auto result = makeRef<VBSTack>();
    ReusedVector<PointClass*> kept;
    std::vector<PointClass*>& candidates = *kept;
    candidates.clear();
    walk([&range](const Bounds& box) { return intersects(box, range); },
         [&](const Node& node, const Bounds& box) {
             watch.visited(box);
             PointClass* const* points = node.points();
             candidates.insert(candidates.end(), points, points + node.count);
         });
    constexpr std::size_t kAhead = 16;
    const std::size_t n = candidates.size();
    VBSTackInternals::reserveItems(*result, n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(candidates[i + kAhead], 1);
        }
        PointClass& point = *candidates[i];
        const bool found = contains(range, point.x, point.y);
        watch.tested(point, found);
        if (found) {
            VBSTackInternals::pushObject(*result, point);
        }
    }
    return result;
}

Variant QuadTree::Draw() const {
    draw(mainWindow());
    return {};
}

void QuadTree::draw(DrawingSurface& surface) const {
    m_nodes->draw(surface);
}

void QuadTree::Nodes::draw(DrawingSurface& surface) const {
    DrawQueue queue(surface);
    std::size_t queued = 0;
    walk([](const Bounds& /*box*/) { return true; },
         [&queue, &queued](const Node& node, const Bounds& box) {
             queued = queue.node(queued, box, node);
         });
    queue.flush(queued);
}

// ---------------------------------------------------------------------------------------
// The nearest point

Ref<PointClass> QuadTree::Nearest(float x, float y) const {
    return Ref<PointClass>(m_nodes->nearest(x, y, Unwatched{}));
}

Ref<PointClass> QuadTree::Nearest(float x, float y, NearestFigures& figures) const {
    figures = {};
    return Ref<PointClass>(m_nodes->nearest(x, y, CountingNearest{figures}));
}

Ref<PointClass> QuadTree::Nearest(float x, float y, NearestWork& work) const {
    work.x = x;
    work.y = y;
    work.nodesVisited.clear();
    work.nodesSkipped.clear();
    work.pointsTested.clear();
    work.nearest.reset();
    PointClass* found = m_nodes->nearest(x, y, RecordingNearest{work});
    if (found != nullptr) {
        work.nearest = NearestWork::Found{found->x, found->y};
    }
    return Ref<PointClass>(found);
}

namespace {

// A node waiting in the nearest search, with the point of its box nearest to the position and
// the estimate of the squared distance to it: no point below the node is nearer than that.
struct Waiting {
    double bound;
    std::uint32_t order;  // of queueing: among equal bounds the one queued first leaves first
    float cx;
    float cy;
    const Node* node;
    Bounds box;
};

struct LeavesLater {
    bool operator()(const Waiting& a, const Waiting& b) const noexcept {
        return a.bound > b.bound || (a.bound == b.bound && a.order > b.order);
    }
};

// v held within [low, high]; a NaN high sets no limit (as in `contains`).
float clampTo(float v, float low, float high) noexcept {
    return v < low ? low : (v > high ? high : v);
}

// The nearest point so far and its estimate.
struct Best {
    PointClass* point = nullptr;
    double estimate = 0;
};

}  // namespace

// Best-first: the root's points are tested, then the nodes wait in a queue by the distance to
// their boxes, the nearest box first. A node leaves the queue either visited (its points
// tested, its children queued) or skipped, when its box lies farther than the nearest point
// found, so that no point below it can be nearer or as near. Once a box is surely farther, so
// are all that wait after it, and the search ends.
//
// Distances are estimated in Doubles, and decided exactly when two estimates lie too close to
// tell apart; among equally near points the one first in reading order wins, and among points
// at one position the first tested (geometry/distance_order.h, compareNearest). A box only as
// far as the nearest point is visited, since it may hold a point at that distance that comes
// first in reading order. Every point below a node lies in the node's box (children
// tile their parent, and the root's children hold only points inside them); only the root's
// own points may lie outside its box, after Init gave it another, and they are always tested.
template <class Watch>
PointClass* QuadTree::Nodes::nearest(float x, float y, const Watch& watch) const {
    if (std::isnan(x) || std::isnan(y)) {
        return nullptr;
    }
    Best best;
    auto test = [&](const Node& node) {
        PointClass* const* points = node.points();
        for (std::uint32_t i = 0; i < node.count; ++i) {
            PointClass& point = *points[i];
            watch.tested(point);
            const double estimate = squaredDistance(x, y, point.x, point.y);
            if (best.point == nullptr || surelyCloser(estimate, best.estimate)) {
                if (!std::isnan(estimate)) {
                    best = {&point, estimate};
                }
            } else if (!surelyCloser(best.estimate, estimate) &&
                       compareNearest(x, y, point.x, point.y, best.point->x, best.point->y) < 0) {
                best = {&point, estimate};  // never a NaN distance: those have no order
            }
        }
    };
    watch.visited(boundary);
    test(root);
    if (!root.divided()) {
        return best.point;
    }

    ReusedVector<Waiting> kept;
    std::vector<Waiting>& queue = *kept;
    queue.clear();
    std::uint32_t queued = 0;
    auto queueChildren = [&](GroupIndex children, const Bounds& cutFrom) {
        const Group& group = groups[children];
        const Quarters quarters(cutFrom, group.split);
        for (unsigned q = NorthWest; q <= SouthEast; ++q) {
            const Node& child = group.nodes[q];
            if (child.count == 0 && !child.divided()) {
                continue;  // nothing to find there
            }
            const Bounds box = quarters[q];
            const float cx = clampTo(x, box.x1, box.x2);
            const float cy = clampTo(y, box.y1, box.y2);
            const double bound = squaredDistance(x, y, cx, cy);
            if (best.point != nullptr && surelyCloser(best.estimate, bound)) {
                watch.skipped(box);
                continue;
            }
            // Fetched while other nodes are visited: the node's points, which lie wherever
            // they were allocated, and its children.
            PointClass* const* points = child.points();
            for (std::uint32_t i = 0; i < child.count && i < kInlinePoints; ++i) {
                __builtin_prefetch(points[i]);
            }
            if (child.divided()) {
                groups.prefetch(child.children);
            }
            queue.push_back({bound, queued++, cx, cy, &child, box});
            std::push_heap(queue.begin(), queue.end(), LeavesLater{});
        }
    };
    // Whether no point in the waiting node's box can be as near as the best.
    auto fartherThanBest = [&](const Waiting& w) {
        if (surelyCloser(best.estimate, w.bound)) {
            return true;
        }
        return !surelyCloser(w.bound, best.estimate) &&
               compareDistances(x, y, w.cx, w.cy, best.point->x, best.point->y) > 0;
    };

    queueChildren(root.children, splitBasis);
    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), LeavesLater{});
        const Waiting next = queue.back();
        queue.pop_back();
        if (best.point != nullptr && fartherThanBest(next)) {
            watch.skipped(next.box);
            if (surelyCloser(best.estimate, next.bound)) {
                for (const Waiting& w : queue) {
                    watch.skipped(w.box);
                }
                break;
            }
            continue;
        }
        watch.visited(next.box);
        test(*next.node);
        if (next.node->divided()) {
            queueChildren(next.node->children, next.box);
        }
    }
    return best.point;
}

// ---------------------------------------------------------------------------------------
// Inspection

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

// ---------------------------------------------------------------------------------------
// Looking without changing: where a point would go, which node holds a position, the shape

InsertWork QuadTree::predictInsert(float x, float y) const {
    return m_nodes->predictInsert(x, y, m_capacity);
}

// Insert's walk, step for step, on a tree left as it is. Where Insert would split a full node,
// the point goes on to one of its new quarters, which are empty and so store it (every
// capacity is at least 1).
InsertWork QuadTree::Nodes::predictInsert(float x, float y, std::int32_t rootCapacity) const {
    InsertWork work;
    work.x = x;
    work.y = y;
    auto store = [&work](int depth, const Bounds& box) {
        work.storedAtDepth = depth;
        work.storedIn = box;
    };
    auto splitAndStore = [&](const Bounds& box, std::size_t held, int depth) {
        work.split = InsertWork::Split{box, held};
        const Quarters quarters(box);
        const unsigned q = quarters.quadrantOf(x, y);
        work.path.push_back(static_cast<Quarter>(q));
        store(depth + 1, quarters[q]);
    };
    if (!contains(boundary, x, y)) {
        return work;
    }
    if (std::cmp_less(root.count, rootCapacity)) {
        store(0, boundary);
        return work;
    }
    if (!root.divided()) {
        if (Quarters(boundary).shrink()) {
            splitAndStore(boundary, root.count, 0);
        } else {
            work.keptBeyondCapacity = true;
            store(0, boundary);
        }
        return work;
    }
    const Group& rootChildren = groups[root.children];
    const Quarters rootQuarters(splitBasis, rootChildren.split);
    unsigned q = rootQuarters.quadrantOf(x, y);
    Bounds box = rootQuarters[q];
    if (!contains(box, x, y)) {
        return work;
    }
    const auto capacity = static_cast<std::uint32_t>(childCapacity);
    const Node* node = &rootChildren.nodes[q];
    for (int depth = 1;; ++depth) {
        work.path.push_back(static_cast<Quarter>(q));
        if (node->count < capacity) {
            store(depth, box);
            return work;
        }
        if (!node->divided()) {
            if (Quarters(box).shrink()) {
                splitAndStore(box, node->count, depth);
            } else {
                work.keptBeyondCapacity = true;
                store(depth, box);
            }
            return work;
        }
        const Group& children = groups[node->children];
        const Quarters quarters(box, children.split);
        q = quarters.quadrantOf(x, y);
        box = quarters[q];
        node = &children.nodes[q];
    }
}

std::optional<NodePath> QuadTree::locate(float x, float y) const {
    return m_nodes->locate(x, y);
}

std::optional<NodePath> QuadTree::Nodes::locate(float x, float y) const {
    if (!contains(boundary, x, y)) {
        return std::nullopt;
    }
    NodePath path;
    const Node* node = &root;
    Bounds box = splitBasis;  // what the root's children were cut from
    while (node->divided()) {
        const Group& children = groups[node->children];
        const Quarters quarters(box, children.split);
        const unsigned q = quarters.quadrantOf(x, y);
        box = quarters[q];
        if (!contains(box, x, y)) {
            break;  // only below a root whose rectangle changed since it split
        }
        path.push_back(static_cast<Quarter>(q));
        node = &children.nodes[q];
    }
    return path;
}

TreeSnapshot QuadTree::snapshot() const {
    TreeSnapshot out;
    out.nodes.reserve(nodeCount());
    m_nodes->snapshotBelow(m_nodes->root, m_nodes->boundary, out);
    return out;
}

// Pre-order with an explicit stack, as deep trees go about 300 levels down. The root's
// children are cut from splitBasis, every other node's from its own box.
void QuadTree::Nodes::snapshotBelow(const Node& top, const Bounds& topBox,
                                    TreeSnapshot& out) const {
    struct Pending {
        const Node* node;
        Bounds box;
        Bounds cutFrom;
        std::size_t parent;
        Quarter quarter;
        int depth;
    };
    std::vector<Pending> pending{
        {&top, topBox, splitBasis, TreeSnapshot::kNone, Quarter::NorthWest, 0}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const std::size_t index = out.nodes.size();
        TreeSnapshot::Node& node = out.nodes.emplace_back();
        node.box = at.box;
        node.depth = at.depth;
        node.parent = at.parent;
        node.quarter = at.quarter;
        node.firstPoint = out.points.size();
        node.pointCount = at.node->count;
        PointClass* const* points = at.node->points();
        for (std::uint32_t i = 0; i < at.node->count; ++i) {
            out.points.push_back({points[i]->x, points[i]->y});
        }
        if (at.parent != TreeSnapshot::kNone) {
            out.nodes[at.parent].children[static_cast<std::size_t>(at.quarter)] = index;
        }
        if (at.node->divided()) {
            const Group& group = groups[at.node->children];
            const Quarters quarters(at.cutFrom, group.split);
            for (unsigned q = SouthEast + 1; q-- > NorthWest;) {  // NorthWest on top
                const Bounds box = quarters[q];
                pending.push_back(
                    {&group.nodes[q], box, box, index, static_cast<Quarter>(q), at.depth + 1});
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Keeping the storage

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

// A node below the root that has never split, cut at `at`: its children are new and empty.
void QuadTree::Nodes::split(Node& node, SplitPoint at) {
    node.children = groups.allocate(at);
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

// The node's subtree below it, points and all; each group given back after the groups below
// it.
void QuadTree::Nodes::releaseChildren(Node& node) noexcept {
    if (!node.divided()) {
        return;
    }
    for (Node& child : groups[node.children].nodes) {
        releasePoints(child);
        releaseChildren(child);
    }
    groups.release(node.children);
    node.children = kNoChildren;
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
void QuadTree::Nodes::keepInWalkOrder() const {
    constexpr GroupIndex kShareOutOfOrder = 8;
    constexpr int kWalksFirst = 4;
    if (groups.outOfOrder() <= groups.live() / kShareOutOfOrder) {
        walksSinceDue = 0;
        return;
    }
    if (++walksSinceDue < kWalksFirst) {
        return;
    }
    groups.putInWalkOrder();
    walksSinceDue = 0;
}

}  // namespace drawonme
