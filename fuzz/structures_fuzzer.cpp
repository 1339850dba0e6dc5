// Fuzzes the structures side by side: the input is a root box, the quadtree's capacity, the
// grid's cells, and a sequence of points to store, boxes to query and positions to search
// from, with Single coordinates that include NaN, infinities, subnormals, the root's edges and
// the grid's cell edges, and repeats of earlier coordinates and their neighbours.
//
// Every structure is built from the same points (the grid only over a root box it suits, whole
// numbers), and each step is checked against brute force over the points stored:
// - each structure stores exactly the points the root box holds;
// - a query finds exactly the stored points inside its box, whatever the structure, and its
//   work counts them, tests no more points than are stored and visits no more nodes than there
//   are (the list: its one node, every point);
// - the nearest point is brute force's, nearest in exact distance order and first in reading
//   order among equally near points (two points at one position, 0 and -0 alike, stand for
//   each other);
// - the drawing draws every stored point once.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/recording_surface.h"
#include "fuzz/fuzz_check.h"
#include "geometry/bounds.h"
#include "geometry/distance_order.h"
#include "itemstack/runtime_error.h"
#include "structures/structure.h"

namespace drawonme {

namespace fuzz {
const char* const kTargetName = "structures_fuzzer";
}

namespace {

using fuzz::check;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Stop growing past this many points: a chain of them costs its length squared to build.
constexpr std::size_t kMaxPoints = 800;

std::string show(float x, float y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string show(const Bounds& b) {
    return show(b.x1, b.y1) + "-" + show(b.x2, b.y2);
}

using Bits = std::tuple<std::uint32_t, std::uint32_t>;

std::vector<Bits> bitsOf(const std::vector<StoredPoint>& points) {
    std::vector<Bits> bits;
    for (const StoredPoint& p : points) {
        bits.emplace_back(std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y));
    }
    std::sort(bits.begin(), bits.end());
    return bits;
}

class Session {
  public:
    explicit Session(FuzzedDataProvider& input) : m_in(input) {}

    void run() {
        chooseRoot();
        StructureSettings settings;
        settings.capacity = m_in.ConsumeIntegralInRange(1, 8);
        settings.cells = {m_in.ConsumeIntegralInRange(CellSize::kMin, CellSize::kMaxWidth),
                          m_in.ConsumeIntegralInRange(CellSize::kMin, CellSize::kMaxHeight)};
        m_cells = settings.cells;
        for (const StructureKind kind : kStructureKinds) {
            try {
                m_structures.push_back(makeStructure(kind, m_root, settings));
            } catch (const RuntimeError&) {
                check(kind == StructureKind::Grid, "only the grid refuses a root box",
                      show(m_root));
                check(!m_wholeRoot, "the grid refused a root box of whole numbers", show(m_root));
            }
        }
        while (m_in.remaining_bytes() > 0 && m_stored.size() < kMaxPoints) {
            step();
        }
        checkQuery({-kInf, -kInf, kNaN, kNaN});
        checkNearest(m_root.x1, m_root.y1);
        checkDraw();
    }

  private:
    enum class Op : std::uint8_t { Insert, InsertAgain, Query, Nearest, Draw, kMaxValue = Draw };

    void chooseRoot() {
        switch (m_in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                m_root = {0, 0, 641, 481};
                m_wholeRoot = true;
                break;
            case 1: {
                const auto x = static_cast<float>(m_in.ConsumeIntegralInRange(-1000, 1000));
                const auto y = static_cast<float>(m_in.ConsumeIntegralInRange(-1000, 1000));
                m_root = {x, y, x + static_cast<float>(m_in.ConsumeIntegralInRange(1, 1300)),
                          y + static_cast<float>(m_in.ConsumeIntegralInRange(1, 1000))};
                m_wholeRoot = true;
                break;
            }
            default:
                m_root = {coordinate(), coordinate(), coordinate(), coordinate()};
                break;
        }
    }

    void step() {
        switch (m_in.ConsumeEnum<Op>()) {
            case Op::Insert: {
                const float x = coordinate();  // read x first: argument order is unspecified
                insert(x, coordinate());
                break;
            }
            case Op::InsertAgain: {
                const float x = coordinate();
                const float y = coordinate();
                const int times = m_in.ConsumeIntegralInRange(1, 64);
                for (int i = 0; i < times; ++i) {
                    insert(x, y);
                }
                checkNearest(x, y);
                break;
            }
            case Op::Query: {
                const float x1 = coordinate();
                const float y1 = coordinate();
                const float x2 = coordinate();
                checkQuery({x1, y1, x2, coordinate()});
                break;
            }
            case Op::Nearest: {
                const float x = coordinate();
                checkNearest(x, coordinate());
                break;
            }
            case Op::Draw:
                checkDraw();
                break;
        }
    }

    void insert(float x, float y) {
        const bool expected = contains(m_root, x, y);
        for (const auto& structure : m_structures) {
            check(structure->insert(x, y) == expected, "insert", name(*structure) + show(x, y));
        }
        if (expected) {
            m_stored.push_back({x, y});
        }
    }

    static std::string name(const Structure& structure) {
        return std::string(structureName(structure.kind())) + " ";
    }

    void checkQuery(const Bounds& range) {
        std::vector<StoredPoint> inside;
        for (const StoredPoint& p : m_stored) {
            if (contains(range, p.x, p.y)) {
                inside.push_back(p);
            }
        }
        const std::vector<Bits> expected = bitsOf(inside);
        for (const auto& structure : m_structures) {
            const std::string where = name(*structure) + show(range);
            QueryFigures work;
            const std::vector<StoredPoint> found = structure->query(range, work);
            check(bitsOf(found) == expected, "query's points differ from brute force", where);
            check(work.pointsFound == found.size(), "query's count of points found", where);
            check(work.pointsTested <= m_stored.size(), "query tested a point twice", where);
            const TreeFigures figures = structure->figures();
            check(figures.points == m_stored.size(), "points", where);
            check(work.nodesVisited <= figures.nodes, "query visited a node twice", where);
            if (structure->kind() == StructureKind::List) {
                check(work.nodesVisited == 1 && work.pointsTested == m_stored.size(),
                      "the list's work", where);
            }
        }
    }

    void checkNearest(float x, float y) {
        std::optional<StoredPoint> expected;
        if (!std::isnan(x) && !std::isnan(y)) {
            for (const StoredPoint& p : m_stored) {
                if (std::isnan(squaredDistance(x, y, p.x, p.y))) {
                    continue;
                }
                const int order =
                    expected ? compareDistances(x, y, p.x, p.y, expected->x, expected->y) : -1;
                if (order < 0 || (order == 0 && (p.y < expected->y ||
                                                 (p.y == expected->y && p.x < expected->x)))) {
                    expected = p;
                }
            }
        }
        for (const auto& structure : m_structures) {
            const std::string where = name(*structure) + show(x, y);
            NearestFigures work;
            const std::optional<StoredPoint> found = structure->nearest(x, y, work);
            check(found.has_value() == expected.has_value(), "nearest found or not", where);
            if (!found) {
                continue;
            }
            check(work.pointsTested <= m_stored.size(), "nearest tested a point twice", where);
            check(found->x == expected->x && found->y == expected->y,
                  "nearest differs from brute force",
                  where + " found " + show(found->x, found->y) + " expected " +
                      show(expected->x, expected->y));
        }
    }

    void checkDraw() {
        for (const auto& structure : m_structures) {
            RecordingSurface surface(641, 481);
            structure->draw(surface);
            const auto circles = std::count_if(surface.calls().begin(), surface.calls().end(),
                                               [](const RecordingSurface::Call& call) {
                                                   return call.op == RecordingSurface::Op::Circle;
                                               });
            check(static_cast<std::size_t>(circles) == m_stored.size(), "a drawing's points",
                  name(*structure));
        }
    }

    // A coordinate: special values, the root's edges and the grid's cell edges, small whole
    // numbers, any bit pattern, and earlier coordinates and their neighbours.
    float coordinate() {
        static constexpr std::array<float, 14> kSpecial = {
            0.0F,
            -0.0F,
            kNaN,
            kInf,
            -kInf,
            std::numeric_limits<float>::denorm_min(),
            -std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::max(),
            -std::numeric_limits<float>::max(),
            641.0F,
            481.0F,
            640.99994F,
            320.5F,
            240.5F,
        };
        float x = 0;
        switch (m_in.ConsumeIntegralInRange<int>(0, 6)) {
            case 0:
                x = m_in.PickValueInArray(kSpecial);
                break;
            case 1:
                x = std::bit_cast<float>(m_in.ConsumeIntegral<std::uint32_t>());
                break;
            case 2:
                x = static_cast<float>(m_in.ConsumeIntegralInRange<int>(-8, 648));
                break;
            case 3: {  // an edge of the root or of a cell, or just beside it
                const bool onX = m_in.ConsumeBool();
                const float start = onX ? m_root.x1 : m_root.y1;
                const auto step = static_cast<float>(onX ? m_cells.width : m_cells.height);
                x = start + step * static_cast<float>(m_in.ConsumeIntegralInRange(0, 40));
                const int beside = m_in.ConsumeIntegralInRange(-1, 1);
                if (beside != 0) {
                    x = std::nextafter(x, beside < 0 ? -kInf : kInf);
                }
                break;
            }
            case 4:
            case 5:
                if (!m_used.empty()) {
                    x = m_used[m_in.ConsumeIntegralInRange<std::size_t>(0, m_used.size() - 1)];
                }
                break;
            case 6:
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
    Bounds m_root{};
    bool m_wholeRoot = false;
    CellSize m_cells{};
    std::vector<std::unique_ptr<Structure>> m_structures;
    std::vector<StoredPoint> m_stored;
    std::vector<float> m_used;
};

}  // namespace
}  // namespace drawonme

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return drawonme::fuzz::runSession<drawonme::Session>(data, size);
}
