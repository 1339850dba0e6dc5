// The diagram's layout on trees small enough to lay out by hand: leaves in slots from the left
// in pre-order, each split node centred over its first and last child, one row per depth.

#include "app/treeview/tree_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/treeview/tests/tree_fixtures.h"

namespace drawonme {
namespace {

using namespace treeview_tests;
using L = TreeLayout;

// The centre of the leaf in slot `slot`, and the top of row `depth`.
constexpr double slotX(double slot) {
    return L::kMargin + (slot + 0.5) * L::kSlotWidth;
}
constexpr double rowY(int depth) {
    return L::kTop + depth * L::kLevelHeight;
}

struct Expected {
    double x;
    int depth;
};

void expectLayout(const TreeSnapshot& tree, const TreeLayout& layout,
                  const std::vector<Expected>& expected, double slots) {
    ASSERT_EQ(layout.nodes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree.nodes[i].depth, expected[i].depth);
        EXPECT_DOUBLE_EQ(layout.nodes[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(layout.nodes[i].y, rowY(expected[i].depth));
    }
    EXPECT_DOUBLE_EQ(layout.width, 2 * L::kMargin + slots * L::kSlotWidth);
}

TEST(TreeLayout, AnEmptyTreeIsTheRootAlone) {
    const TreeSnapshot tree = treeOf({})->snapshot();
    const TreeLayout layout = layOutTree(tree);
    expectLayout(tree, layout, {{slotX(0), 0}}, 1);
    EXPECT_EQ(layout.levels, 1);
    EXPECT_DOUBLE_EQ(layout.height, rowY(0) + L::kNodeHeight + L::kMargin);
}

TEST(TreeLayout, AtTheFirstSplitTheRootStandsOverItsFourQuarters) {
    const TreeSnapshot tree = firstSplit()->snapshot();
    const TreeLayout layout = layOutTree(tree);
    // The root, then north-west, north-east, south-west, south-east from left to right.
    expectLayout(tree, layout,
                 {{(slotX(0) + slotX(3)) / 2, 0},
                  {slotX(0), 1},
                  {slotX(1), 1},
                  {slotX(2), 1},
                  {slotX(3), 1}},
                 4);
    EXPECT_EQ(layout.levels, 2);
}

TEST(TreeLayout, ANodeFullAtDepthThree) {
    const TreeSnapshot tree = fullAtDepthThree()->snapshot();
    const TreeLayout layout = layOutTree(tree);
    // Pre-order: root, NW, NW›NW, its four leaves, NW's other three, the root's other three.
    const double nwnw = (slotX(0) + slotX(3)) / 2;
    const double nw = (nwnw + slotX(6)) / 2;
    expectLayout(tree, layout,
                 {{(nw + slotX(9)) / 2, 0},
                  {nw, 1},
                  {nwnw, 2},
                  {slotX(0), 3},
                  {slotX(1), 3},
                  {slotX(2), 3},
                  {slotX(3), 3},
                  {slotX(4), 2},
                  {slotX(5), 2},
                  {slotX(6), 2},
                  {slotX(7), 1},
                  {slotX(8), 1},
                  {slotX(9), 1}},
                 10);
    EXPECT_EQ(layout.levels, 4);
    EXPECT_DOUBLE_EQ(layout.height, rowY(3) + L::kNodeHeight + L::kMargin);
}

// At the depth bound the tree is a chain of split nodes, each with three empty leaves beside
// the next: every row keeps its nodes apart and in the quarters' order, and the levels are the
// tree's depth + 1.
TEST(TreeLayout, AtTheDepthBoundRowsStayApartAndInOrder) {
    const Ref<QuadTree> quadTree = onePosition(200);
    const TreeSnapshot tree = quadTree->snapshot();
    const TreeLayout layout = layOutTree(tree);
    const TreeFigures figures = quadTree->figures();
    ASSERT_GT(figures.depth, 10);
    EXPECT_EQ(layout.levels, figures.depth + 1);
    EXPECT_EQ(layout.nodes.size(), figures.nodes);

    std::map<int, std::vector<double>> rows;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        rows[tree.nodes[i].depth].push_back(layout.nodes[i].x);
        const TreeSnapshot::Node& node = tree.nodes[i];
        if (node.divided()) {
            for (std::size_t q = 1; q < 4; ++q) {
                EXPECT_LT(layout.nodes[node.children[q - 1]].x, layout.nodes[node.children[q]].x);
            }
        }
    }
    for (const auto& [depth, xs] : rows) {
        SCOPED_TRACE(depth);
        for (std::size_t i = 1; i < xs.size(); ++i) {
            EXPECT_GE(xs[i] - xs[i - 1], L::kSlotWidth);  // pre-order keeps a row's order
        }
        EXPECT_GE(xs.front() - L::kNodeWidth / 2, L::kMargin);
        EXPECT_LE(xs.back() + L::kNodeWidth / 2, layout.width - L::kMargin);
    }
}

}  // namespace
}  // namespace drawonme
