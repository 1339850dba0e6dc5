// Fuzzes QuadTree: the input is a root rectangle, a capacity, and a sequence of points to
// insert and rectangles to query, with Single coordinates that include NaN, infinities,
// subnormals, repeats of earlier coordinates and their neighbours, and the tree's edges.
//
// Two oracles check every step:
// - a brute-force filter of every inserted point: Insert stores exactly the points that the
//   root contains, and a query returns exactly the stored points inside its range, each once,
//   in the order that a query of the whole plane lists them;
// - a plain reference tree, built by the rules of insertion and subdivision and queried
//   without pruning, which gives the exact order of every query, the drawing, the depth and
//   the number of nodes.
// The depth stays below 300 whatever the input. The nearest search finds a stored point at the
// position a brute-force scan of the stored points finds: the nearest, and among equally near
// points the one first in reading order (compareNearest, distances ordered exactly); at one
// position any of its points.
//
// Less common steps use the rest of the root's interface: Capacity written (a capacity below 1
// must be refused), Init called again, Subdivide called directly. After the last two, stored
// points may lie outside the root's rectangle or be dropped, so from then on only the
// reference tree is compared.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/recording_surface.h"
#include "fuzz/fuzz_check.h"
#include "geometry/bounds.h"
#include "geometry/distance_order.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/object.h"
#include "itemstack/runtime_error.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"
#include "quadtree/quad_tree.h"
#include "quadtree/tests/reference_tree.h"

namespace drawonme {

namespace fuzz {
const char* const kTargetName = "quad_tree_fuzzer";
}

namespace {

using fuzz::check;
using fuzz::fail;
using reference::inside;
using reference::RefNode;

constexpr int kDepthBound = 300;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string show(const Bounds& b) {
    return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) +
           ", " + std::to_string(b.y2) + ")";
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Stop growing past this many points; bursts of repeats make a few hundred go deep.
constexpr std::size_t kMaxPoints = 1200;

class Session {
  public:
    explicit Session(FuzzedDataProvider& input) : m_in(input) {}

    void run() {
        Bounds root = {0, 0, 641, 481};
        if (m_in.ConsumeBool()) {
            root = {coordinate(), coordinate(), coordinate(), coordinate()};
        }
        const std::int32_t capacity = m_in.ConsumeBool() ? 1 : m_in.ConsumeIntegralInRange(1, 8);
        m_tree->Init(*rectangle(root), capacity);
        m_model.box = root;
        m_model.capacity = capacity;

        while (m_in.remaining_bytes() > 0 && m_points.size() < kMaxPoints) {
            step();
            checkShape();
        }
        checkQuery({-kInf, -kInf, kNaN, kNaN});
        checkDraw();
    }

  private:
    enum class Op : std::uint8_t {
        Insert,
        InsertAgain,  // a run of points at one position
        Query,
        Draw,
        SetCapacity,
        InitAgain,
        Subdivide,
        Nearest,
        kMaxValue = Nearest,
    };

    void step() {
        switch (m_in.ConsumeEnum<Op>()) {
            case Op::Insert:
            case Op::Query:  // queries are also made after most insertions
                if (m_in.ConsumeBool()) {
                    const float x = coordinate();  // read x first: argument order is unspecified
                    insert(x, coordinate());
                } else {
                    checkQuery({coordinate(), coordinate(), coordinate(), coordinate()});
                }
                break;
            case Op::InsertAgain: {
                const float x = coordinate();
                const float y = coordinate();
                const int times = m_in.ConsumeIntegralInRange(1, 64);
                for (int i = 0; i < times; ++i) {
                    insert(x, y);
                }
                checkQuery({x, y, std::nextafter(x, kInf), std::nextafter(y, kInf)});
                break;
            }
            case Op::Draw:
                checkDraw();
                break;
            case Op::SetCapacity: {
                const std::int32_t capacity = m_in.ConsumeIntegralInRange(-1, 8);
                if (capacity < 1) {
                    expectRefusal([&] { m_tree->setCapacity(capacity); }, "setCapacity");
                } else {
                    m_tree->setCapacity(capacity);
                    m_model.capacity = capacity;
                }
                check(m_tree->Capacity() == m_model.capacity, "Capacity");
                break;
            }
            case Op::InitAgain: {
                const Bounds box = {coordinate(), coordinate(), coordinate(), coordinate()};
                const std::int32_t capacity = m_in.ConsumeIntegralInRange(-1, 8);
                if (capacity < 1) {
                    expectRefusal([&] { m_tree->Init(*rectangle(box), capacity); }, "Init");
                } else {
                    m_tree->Init(*rectangle(box), capacity);
                    m_model.box = box;
                    m_model.capacity = capacity;
                    m_pristine = false;
                }
                break;
            }
            case Op::Subdivide:
                m_tree->Subdivide();
                m_model.subdivide();
                m_pristine = false;
                break;
            case Op::Nearest: {
                const float x = coordinate();
                checkNearest(x, coordinate());
                break;
            }
        }
    }

    template <class F>
    void expectRefusal(F operation, const char* name) {
        try {
            operation();
        } catch (const RuntimeError&) {
            return;
        }
        fail(name, "accepted a capacity below 1");
    }

    static Ref<RectangleClass> rectangle(const Bounds& b) {
        auto r = makeRef<RectangleClass>();
        r->Init(b.x1, b.y1, b.x2, b.y2);
        return r;
    }

    void insert(float x, float y) {
        auto p = makeRef<PointClass>();
        p->Init(x, y);
        const bool stored = m_tree->Insert(p);
        const bool expected = m_model.insert(p.get());
        const std::string where = std::to_string(x) + ", " + std::to_string(y);
        check(stored == expected, "Insert's result differs from the reference tree", where);
        if (m_pristine) {
            check(stored == inside(m_model.box, x, y), "Insert's result", where);
        }
        check(sameBits(p->x, x) && sameBits(p->y, y), "Insert changed the point", where);
        if (stored) {
            m_stored.push_back(p.get());
        }
        m_points.push_back(std::move(p));
    }

    static std::vector<PointClass*> pointsOf(const VBSTack& stack) {
        std::vector<PointClass*> points;
        for (std::int32_t i = 0; i < stack.count; ++i) {
            points.push_back(stack.GetItem(Variant(i)).as<PointClass>().get());
        }
        return points;
    }

    void checkQuery(const Bounds& range) {
        const Ref<VBSTack> result = m_tree->Query(*rectangle(range));
        check(static_cast<bool>(result), "Query returned Nothing");
        const std::vector<PointClass*> found = pointsOf(*result);
        std::vector<PointClass*> expected;
        m_model.query(range, expected);
        check(found == expected, "Query differs from the reference tree",
              show(range) + ": " + std::to_string(found.size()) + " points, expected " +
                  std::to_string(expected.size()));
        if (m_pristine) {
            checkAgainstEverything(range, found);
        }
    }

    // The brute-force oracle: the stored points inside the range, each once, in the order
    // that the query of the whole plane lists them.
    void checkAgainstEverything(const Bounds& range, const std::vector<PointClass*>& found) {
        if (m_positions.size() != m_stored.size()) {  // points were stored since the last time
            const std::vector<PointClass*> all =
                pointsOf(*m_tree->Query(*rectangle({-kInf, -kInf, kNaN, kNaN})));
            check(all.size() == m_stored.size(), "the whole plane's query misses points");
            m_positions.clear();
            for (std::size_t i = 0; i < all.size(); ++i) {
                check(m_positions.emplace(all[i], i).second, "a point is listed twice");
            }
            for (PointClass* p : m_stored) {
                check(m_positions.contains(p), "a stored point is missing from the whole plane");
            }
        }
        std::size_t inRange = 0;
        for (PointClass* p : m_stored) {
            inRange += inside(range, p->x, p->y) ? 1 : 0;
        }
        check(found.size() == inRange, "Query's count", show(range));
        std::size_t last = 0;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto at = m_positions.find(found[i]);
            check(at != m_positions.end(), "Query returned a point that is not stored");
            check(inside(range, found[i]->x, found[i]->y), "Query returned a point outside");
            check(i == 0 || at->second > last, "Query's order differs from the tree's pre-order");
            last = at->second;
        }
    }

    // The reference tree's points, in the order they were stored.
    void collect(const RefNode& node, std::vector<PointClass*>& points) const {
        points.insert(points.end(), node.points.begin(), node.points.end());
        for (const auto& child : node.children) {
            collect(*child, points);
        }
    }

    void checkNearest(float x, float y) {
        std::vector<PointClass*> points;
        collect(m_model, points);
        PointClass* expected = nullptr;
        for (PointClass* p : points) {
            if (!std::isnan(squaredDistance(x, y, p->x, p->y)) &&
                (expected == nullptr ||
                 compareNearest(x, y, p->x, p->y, expected->x, expected->y) < 0)) {
                expected = p;
            }
        }
        NearestWork work;
        const Ref<PointClass> found = m_tree->Nearest(x, y, work);
        const std::string where = std::to_string(x) + ", " + std::to_string(y);
        const bool onePosition =
            found && expected && found->x == expected->x && found->y == expected->y &&
            std::find(points.begin(), points.end(), found.get()) != points.end();
        check(found.get() == expected || onePosition, "Nearest differs from brute force", where);
        check(found.get() == m_tree->Nearest(x, y).get(), "Nearest's two forms differ", where);
        check(work.pointsTested.size() <= points.size(), "Nearest tested a point twice", where);
        check(work.nearest.has_value() == (expected != nullptr), "Nearest's record", where);
    }

    void checkDraw() {
        RecordingSurface surface(641, 481);
        m_tree->draw(surface);
        std::vector<RecordingSurface::Call> expected;
        m_model.draw(expected);
        const auto& calls = surface.calls();
        check(calls.size() == expected.size(), "Draw's number of calls");
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& a = calls[i];
            const auto& b = expected[i];
            check(a.op == b.op && sameBits(a.x1, b.x1) && sameBits(a.y1, b.y1) &&
                      sameBits(a.x2, b.x2) && sameBits(a.y2, b.y2) && !a.colour,
                  "Draw's call", std::to_string(i));
        }
    }

    void checkShape() {
        const int depth = m_tree->depth();
        check(depth < kDepthBound, "depth bound", std::to_string(depth));
        check(depth == m_model.depth(), "depth differs from the reference tree",
              std::to_string(depth) + " expected " + std::to_string(m_model.depth()));
        check(m_tree->nodeCount() == m_model.nodes(), "node count");
        check(m_tree->divided() == !m_model.children.empty(), "divided");
    }

    // A coordinate: special values, the window's edges and split lines, small whole numbers,
    // any bit pattern, and earlier coordinates and their neighbours.
    float coordinate() {
        static constexpr std::array<float, 20> kSpecial = {
            0.0F,
            -0.0F,
            kNaN,
            kInf,
            -kInf,
            std::numeric_limits<float>::denorm_min(),
            -std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::min(),
            std::numeric_limits<float>::max(),
            -std::numeric_limits<float>::max(),
            641.0F,
            481.0F,
            640.99994F,
            480.99997F,
            320.5F,
            240.5F,
            160.25F,
            120.25F,
            -1.0F,
            1.0F,
        };
        float x = 0;
        switch (m_in.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                x = m_in.PickValueInArray(kSpecial);
                break;
            case 1:
                x = std::bit_cast<float>(m_in.ConsumeIntegral<std::uint32_t>());
                break;
            case 2:
                x = static_cast<float>(m_in.ConsumeIntegralInRange<int>(-8, 648));
                break;
            case 3:
            case 4:
                if (!m_used.empty()) {
                    x = m_used[m_in.ConsumeIntegralInRange<std::size_t>(0, m_used.size() - 1)];
                }
                break;
            case 5:
                if (!m_used.empty()) {
                    x = m_used[m_in.ConsumeIntegralInRange<std::size_t>(0, m_used.size() - 1)];
                    x = std::nextafter(x, m_in.ConsumeBool() ? kInf : -kInf);
                }
                break;
        }
        if (m_used.size() < 64) {
            m_used.push_back(x);
        }
        return x;
    }

    FuzzedDataProvider& m_in;
    Ref<QuadTree> m_tree = makeRef<QuadTree>();
    RefNode m_model;
    std::vector<Ref<PointClass>> m_points;  // every point offered, stored or not
    std::vector<PointClass*> m_stored;
    // Where each stored point comes in the query of the whole plane, as of the last check.
    std::unordered_map<PointClass*, std::size_t> m_positions;
    std::vector<float> m_used;
    bool m_pristine = true;  // neither Init again nor Subdivide was called
};

}  // namespace
}  // namespace drawonme

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return drawonme::fuzz::runSession<drawonme::Session>(data, size);
}
