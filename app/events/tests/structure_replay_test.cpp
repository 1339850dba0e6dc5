/*
 * Tests storedPoints and replayStructureFrames against the window's own cycle. storedPoints must
 * give the points that Form1's tree holds after a replay: as many, the same ones once both query
 * results are sorted, and, inserted in order, the same quad tree node count. The frame test
 * rebuilds each expected frame separately. It fills a new structure with the stored points of the
 * moves up to the frame's move, draws it after Cls, circles in red the points found in the search
 * box, and ends with Refresh. That sequence must equal the calls recorded for the frame. Drawn
 * moves that are out of range, repeated or descending must throw before any point is stored.
 */
#include "app/events/structure_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events/replay.h"
#include "app/form/form1.h"
#include "drawing/recording_surface.h"
#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {
namespace {

using Call = RecordingSurface::Call;

// The area given both to the structures and to storedPoints.
constexpr Bounds kClientArea{0, 0, Form1::kClientWidth, Form1::kClientHeight};

// Strokes with and without buttons (other buttons, and the negative sums an event file may
// hold), also outside the client area and on its edges.
std::vector<MouseEvent> session(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(-30, 680);
    std::uniform_int_distribution<int> button(-2, 7);
    std::vector<MouseEvent> events;
    for (std::size_t i = 0; i < count; ++i) {
        // Every 50th event puts x at 641 and every 70th puts y at 0, so positions on and just past
        // the edge recur in each session.
        const float x = i % 50 == 0 ? 641.0F : position(random);
        const float y = i % 70 == 0 ? 0.0F : position(random) * 0.75F;
        events.push_back({x, y, static_cast<std::int16_t>(button(random)), 0});
    }
    return events;
}

// The points are those the window's tree stores: as many, and those a query of the whole area
// finds, point for point.
TEST(StoredPoints, AreThoseTheWindowsTreeStores) {
    const std::vector<MouseEvent> events = session(2000, 3);
    RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
    Form1 form(surface);
    replayEvents(events, form);
    const std::vector<StoredPoint> points = storedPoints(events, kClientArea);
    EXPECT_EQ(form.Qt()->figures().points, points.size());
    // Every stored point must be accepted by both structures.
    auto inTree = makeStructure(StructureKind::QuadTree, kClientArea, {});
    auto inOrder = makeStructure(StructureKind::List, kClientArea, {});
    for (const StoredPoint& p : points) {
        EXPECT_TRUE(inTree->insert(p.x, p.y));
        EXPECT_TRUE(inOrder->insert(p.x, p.y));
    }
    QueryFigures work;
    // Sorts by x, then y, so two structures that return the same points in different orders
    // compare equal.
    const auto asPairs = [](std::vector<StoredPoint> found) {
        std::sort(found.begin(), found.end(), [](const StoredPoint& a, const StoredPoint& b) {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        });
        return found;
    };
    EXPECT_EQ(asPairs(inTree->query(kClientArea, work)),
              asPairs(inOrder->query(kClientArea, work)));
    // The node count depends on insertion order, so this also checks that the points come in the
    // window's order.
    EXPECT_EQ(form.Qt()->nodeCount(), inTree->figures().nodes);
}

// Each frame is the structure after the moves up to its own, cleared first, with the points it
// finds around the move in red; the moves between store their points only.
TEST(StructureReplay, DrawsEachFrameAsAMouseCycleDrawsTheStructure) {
    const std::vector<MouseEvent> events = session(300, 5);
    const std::vector<std::size_t> drawnMoves = {0, 150, 299};
    const FormSettings::QuerySize size{200, 150};
    for (const StructureKind kind :
         {StructureKind::PointQuadTree, StructureKind::KdTree, StructureKind::Grid}) {
        SCOPED_TRACE(std::string(structureName(kind)));
        RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        auto structure = makeStructure(kind, kClientArea, {});
        std::vector<std::vector<Call>> frames;
        // One structure runs through all frames. The callback takes each frame's calls and clears
        // the surface, so each entry holds only its own cycle.
        replayStructureFrames(events, drawnMoves, *structure, size, surface,
                              [&](std::size_t /*frame*/) {
                                  frames.push_back(surface.calls());
                                  surface.clear();
                              });
        ASSERT_EQ(frames.size(), drawnMoves.size());
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            const std::size_t move = drawnMoves[frame];
            // Built from scratch for each frame, from the stored points of moves 0 up to the
            // frame's move.
            auto expected = makeStructure(kind, kClientArea, {});
            for (const StoredPoint& p :
                 storedPoints(std::span(events).first(move + 1), kClientArea)) {
                expected->insert(p.x, p.y);
            }
            RecordingSurface drawn(Form1::kClientWidth, Form1::kClientHeight);
            drawn.Cls();
            expected->draw(drawn);
            QueryFigures work;
            const Bounds box = Form1::searchBox(events[move].x, events[move].y, size);
            for (const StoredPoint& p : expected->query(box, work)) {
                drawn.Circle(p.x, p.y, Form1::kFoundRadius, RGB(255, 0, 0));
            }
            drawn.Refresh();
            EXPECT_EQ(frames[frame], drawn.calls()) << "frame " << frame;
        }
        // After the replay, the shared structure holds the points of the whole session.
        EXPECT_EQ(structure->figures().points, storedPoints(events, kClientArea).size());
    }
}

// 10 is past the last of the ten moves, {3, 3} repeats a move and {4, 2} descends. The zero point
// count shows that the check comes before any insert.
TEST(StructureReplay, RefusesDrawnMovesThatAreNotAscendingMovesOfTheSession) {
    const std::vector<MouseEvent> events = session(10, 5);
    for (const std::vector<std::size_t>& drawnMoves :
         std::vector<std::vector<std::size_t>>{{10}, {3, 3}, {4, 2}}) {
        RecordingSurface surface(Form1::kClientWidth, Form1::kClientHeight);
        auto structure = makeStructure(StructureKind::Grid, kClientArea, {});
        EXPECT_THROW(replayStructureFrames(events, drawnMoves, *structure, {}, surface, {}),
                     std::invalid_argument);
        EXPECT_EQ(structure->figures().points, 0U);
    }
}

}  // namespace
}  // namespace drawonme
