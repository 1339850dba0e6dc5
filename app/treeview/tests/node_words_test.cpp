// The words for a node: its place, depth, box, its own points and those below it.

#include "app/treeview/node_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/treeview/tests/tree_fixtures.h"

namespace drawonme {
namespace {

using namespace treeview_tests;

// Each case names a tree, a path of quarters from its root (empty for the root itself) and the
// whole sentence expected for that node.
struct Case {
    const char* name;
    Ref<QuadTree> tree;
    NodePath path;
    std::string words;
};

// The boxes halve along each axis per depth: the root's (0, 0)-(641, 481) splits at (320.5,
// 240.5), and three north-west steps give 641 / 8 = 80.125 by 481 / 8 = 60.125. The root of
// fullAtDepthThree keeps 4 of the 16 points, so 12 lie below it.
TEST(NodeWords, SayWhereANodeIsAndWhatItHolds) {
    const std::vector<Case> cases = {
        {"empty tree",
         treeOf({}),
         {},
         "root: depth 0, box (0, 0) to (641, 481), holds no points; it has not split"},
        {"one point",
         treeOf({{3, 4}}),
         {},
         "root: depth 0, box (0, 0) to (641, 481), holds 1 point; it has not split"},
        {"first split, root",
         firstSplit(),
         {},
         "root: depth 0, box (0, 0) to (641, 481), holds 4 points; the nodes below it hold 1 "
         "more"},
        {"first split, the fifth point's quarter",
         firstSplit(),
         {Quarter::SouthEast},
         "root \u203a south-east: depth 1, box (320.5, 240.5) to (641, 481), holds 1 point; it "
         "has not split"},
        {"first split, an empty quarter",
         firstSplit(),
         {Quarter::NorthEast},
         "root \u203a north-east: depth 1, box (320.5, 0) to (641, 240.5), holds no points; it "
         "has not split"},
        {"full at depth 3",
         fullAtDepthThree(),
         {Quarter::NorthWest, Quarter::NorthWest, Quarter::NorthWest},
         "root \u203a north-west \u203a north-west \u203a north-west: depth 3, box (0, 0) to "
         "(80.125, 60.125), holds 4 points; it has not split"},
        {"full at depth 3, its parent",
         fullAtDepthThree(),
         {Quarter::NorthWest, Quarter::NorthWest},
         "root \u203a north-west \u203a north-west: depth 2, box (0, 0) to (160.25, 120.25), "
         "holds 4 points; the nodes below it hold 4 more"},
        {"full at depth 3, the root",
         fullAtDepthThree(),
         {},
         "root: depth 0, box (0, 0) to (641, 481), holds 4 points; the nodes below it hold 12 "
         "more"},
        {"a split node whose quarters are empty",
         treeOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}),
         {Quarter::NorthWest},
         "root \u203a north-west: depth 1, box (0, 0) to (320.5, 240.5), holds 1 point; it has "
         "not split"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeSnapshot tree = c.tree->snapshot();
        // ASSERT_NE returns from the whole test, so a path that finds no node ends every later
        // case too, rather than asking nodeWords about kNone.
        const std::size_t index = tree.find(c.path);
        ASSERT_NE(index, TreeSnapshot::kNone);
        EXPECT_EQ(nodeWords(tree, index), c.words);
    }
}

// The deepest node at the depth bound holds every point its full ancestors could not.
TEST(NodeWords, AtTheDepthBoundTheDeepestNodeHoldsTheRest) {
    // Each full node on the way down keeps 4 of the 200 points, so the node at depth d holds 200 -
    // 4d: at depth 20, for instance, 120.
    const Ref<QuadTree> quadTree = onePosition(200);
    const TreeSnapshot tree = quadTree->snapshot();
    const int depth = quadTree->figures().depth;
    const NodePath deepest = *quadTree->locate(200.25F, 100.5F);
    // The path to the deepest node has one quarter per level, so its length must equal the tree's
    // depth.
    ASSERT_EQ(static_cast<int>(deepest.size()), depth);
    const std::size_t index = tree.find(deepest);
    const std::string words = nodeWords(tree, index);
    // Only the start is compared exactly, because the box's numbers at that depth are not worked
    // out here.
    const std::string start = pathWords(deepest) + ": depth " + std::to_string(depth) + ", box ";
    EXPECT_EQ(words.substr(0, start.size()), start);
    EXPECT_NE(words.find("holds " + std::to_string(200 - 4 * depth) + " points; it has not split"),
              std::string::npos)
        << words;
    // Below the root lie all the points but the root's own four: 196.
    EXPECT_EQ(pointsBelow(tree, 0), static_cast<std::size_t>(200 - 4));
}

}  // namespace
}  // namespace drawonme
