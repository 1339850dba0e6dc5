#include "app/cli/structure_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/mouse_event.h"
#include "geometry/bounds.h"

namespace drawonme {
namespace {

constexpr Bounds kClientArea{0, 0, 641, 481};

// Without a move there is no search box and no position: no work, no nearest point; the
// figures are those of the empty structures.
TEST(StructureReport, WithoutMovesHasNoQueryAndNoNearestPoint) {
    EXPECT_EQ(structureReport({}, kClientArea, {}, {80, 60}),
              "structure=quadtree points=0 nodes=1 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=point-quadtree points=0 nodes=0 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=kd-tree points=0 nodes=0 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=grid points=0 nodes=289 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=list points=0 nodes=1 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n");
}

// Moves without a button and outside the client area store nothing; the last move's query
// still runs (the list visits its one node) and finds nothing near.
TEST(StructureReport, MovesThatStoreNothing) {
    const std::vector<MouseEvent> events = {{10, 10, 0, 0}, {700, 10, 1, 0}, {20, 20, 0, 0}};
    EXPECT_EQ(structureReport(events, kClientArea, {}, {80, 60}),
              "structure=quadtree points=0 nodes=1 depth=0 visited=1 tested=0 found=0 "
              "nearest=none\n"
              "structure=point-quadtree points=0 nodes=0 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=kd-tree points=0 nodes=0 depth=0 visited=0 tested=0 found=0 "
              "nearest=none\n"
              "structure=grid points=0 nodes=289 depth=0 visited=4 tested=0 found=0 "
              "nearest=none\n"
              "structure=list points=0 nodes=1 depth=0 visited=1 tested=0 found=0 "
              "nearest=none\n");
}

// Coordinates as their Single's shortest text; the capacity, the cells and the search box as
// given. Three points stored: (0.1, 240), (600.5, 1e-45) and (320, 240); the quadtree of
// capacity 1 splits its root, the grid's cells 320 x 481 make three columns.
TEST(StructureReport, FollowsTheSettingsAndWritesShortestSingles) {
    const std::vector<MouseEvent> events = {
        {0.1F, 240, 1, 0}, {600.5F, 1e-45F, 4, 0}, {320, 240, 2, 0}, {0.25F, 235, 0, 0}};
    EXPECT_EQ(structureReport(events, kClientArea, {1, {320, 481}}, {2, 20}),
              "structure=quadtree points=3 nodes=5 depth=1 visited=3 tested=2 found=1 "
              "nearest=0.1,240\n"
              "structure=point-quadtree points=3 nodes=3 depth=1 visited=3 tested=3 found=1 "
              "nearest=0.1,240\n"
              "structure=kd-tree points=3 nodes=3 depth=2 visited=3 tested=3 found=1 "
              "nearest=0.1,240\n"
              "structure=grid points=3 nodes=3 depth=0 visited=1 tested=1 found=1 "
              "nearest=0.1,240\n"
              "structure=list points=3 nodes=1 depth=0 visited=1 tested=3 found=1 "
              "nearest=0.1,240\n");
}

}  // namespace
}  // namespace drawonme
