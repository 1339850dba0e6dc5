// The last query's marks in the tree: the nodes it visited are exactly those whose boxes the
// query's own walk reports, and the nodes marked found hold a point inside the search box.

#include "app/treeview/query_marks.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/treeview/tests/tree_fixtures.h"

namespace drawonme {
namespace {

using namespace treeview_tests;

struct Case {
    const char* name;
    Bounds range;
    std::vector<std::uint8_t> marks;  // root, NW, NE, SW, SE
};

TEST(QueryMarks, MarkTheNodesTheQueryVisitedAndThoseHoldingWhatItFound) {
    const Ref<QuadTree> quadTree = firstSplit();
    const TreeSnapshot tree = quadTree->snapshot();
    constexpr std::uint8_t kVisited = kMarkVisited;
    constexpr std::uint8_t kBoth = kMarkVisited | kMarkFound;
    const std::vector<Case> cases = {
        // Around the fifth point: the root and its south-east quarter, which holds it.
        {"the fifth point", {360.5F, 270.25F, 440.5F, 330.25F}, {kVisited, 0, 0, 0, kBoth}},
        // Around the root's points: found in the root, whose north-west quarter is visited.
        {"the root's points", {0, 0, 80, 60}, {kBoth, kVisited, 0, 0, 0}},
        // Across the centre, holding no point: every quarter visited, nothing found.
        {"the centre",
         {280.5F, 210.5F, 360.5F, 270.5F},
         {kVisited, kVisited, kVisited, kVisited, kVisited}},
        // Its left edge on the split line: the west quarters are not reached (half-open).
        {"on the split line", {320.5F, 250, 420.5F, 310}, {kVisited, 0, 0, 0, kBoth}},
        // Outside the window: nothing visited.
        {"outside", {700, 500, 780, 560}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> marks = queryMarks(tree, c.range);
        EXPECT_EQ(marks, c.marks);

        // The visited marks are the query walk's own visits, in pre-order.
        auto range = makeRef<RectangleClass>();
        range->Init(c.range.x1, c.range.y1, c.range.x2, c.range.y2);
        QueryWork work;
        (void)quadTree->Query(*range, work);
        std::vector<std::size_t> visited;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if ((marks[i] & kMarkVisited) != 0) {
                visited.push_back(i);
            }
        }
        ASSERT_EQ(visited.size(), work.nodesVisited.size());
        for (std::size_t k = 0; k < visited.size(); ++k) {
            const Bounds& box = tree.nodes[visited[k]].box;
            const Bounds& walked = work.nodesVisited[k];
            EXPECT_TRUE(box.x1 == walked.x1 && box.y1 == walked.y1 && box.x2 == walked.x2 &&
                        box.y2 == walked.y2);
        }
    }
}

}  // namespace
}  // namespace drawonme
