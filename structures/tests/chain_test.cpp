// A chain of nodes as long as the points, in both trees of one-point nodes: every walk over
// it, and its destruction, must take no stack in proportion (this runs under AddressSanitizer
// too, whose frames are larger). Building the chain is quadratic, as the textbook insertion is
// on it, so it has a binary of its own that runs beside the others.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "quadtree/walk_figures.h"
#include "structures/structure.h"

namespace drawonme {
namespace {

constexpr Bounds kClientArea{0, 0, 641, 481};

// A surface that counts its calls and keeps nothing, for drawings of many points.
class CountingSurface final : public DrawingSurface {
  public:
    [[nodiscard]] float ScaleWidth() const override { return 641; }
    [[nodiscard]] float ScaleHeight() const override { return 481; }
    void Cls() override {}
    void Line(float, float, float, float, LineShape) override { ++lines; }
    void Line(float, float, float, float, LineShape, Colour) override { ++lines; }
    void Circle(float, float, float) override { ++circles; }
    void Circle(float, float, float, Colour) override { ++circles; }
    void Print(float, float, std::string_view, Colour) override {}
    void Refresh() override {}

    std::size_t lines = 0;
    std::size_t circles = 0;
};

// 100,000 points at one position make a chain of 100,000 nodes. From inside the chain's
// regions every node is visited; from the north-west, the nodes below lie as near as the first
// at best, whose place in reading order none can take (the k-d tree's root's high side reaches
// further west, so it is visited too).
void walkAChain(StructureKind kind, std::size_t visitedFromTheNorthWest) {
    constexpr std::size_t kChain = 100'000;
    auto tree = makeStructure(kind, kClientArea, {});
    for (std::size_t i = 0; i < kChain; ++i) {
        ASSERT_TRUE(tree->insert(200, 150));
    }
    EXPECT_EQ(tree->figures(), (TreeFigures{kChain, kChain, static_cast<int>(kChain - 1)}));
    QueryFigures work;
    EXPECT_EQ(tree->query({199, 149, 201, 151}, work).size(), kChain);
    EXPECT_EQ(work, (QueryFigures{kChain, kChain, kChain}));
    NearestFigures near;
    EXPECT_EQ(tree->nearest(300, 300, near), (StoredPoint{200, 150}));
    EXPECT_EQ(near, (NearestFigures{kChain, kChain}));
    EXPECT_EQ(tree->nearest(100, 100, near), (StoredPoint{200, 150}));
    EXPECT_EQ(near, (NearestFigures{visitedFromTheNorthWest, visitedFromTheNorthWest}));
    CountingSurface surface;
    tree->draw(surface);
    EXPECT_EQ(surface.circles, kChain);
}

// One test each, so that the two chains are built side by side.
TEST(PointQuadTreeChain, WalksAHundredThousandNodesWithoutRecursion) {
    walkAChain(StructureKind::PointQuadTree, 1);
}

TEST(KdTreeChain, WalksAHundredThousandNodesWithoutRecursion) {
    walkAChain(StructureKind::KdTree, 2);
}

}  // namespace
}  // namespace drawonme
