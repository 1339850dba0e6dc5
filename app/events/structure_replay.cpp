/*
 * Replays a session into a Structure in place of Form1's tree. storedPoints lists the points the
 * window keeps. replayStructureFrames inserts the point of each move with a button held. At the
 * drawn moves, drawCycle clears the surface, draws the structure, circles in red the points its
 * query finds in the search box, and refreshes. Validation and the progress pattern are the same
 * as in replayFrames.
 */
#include "app/events/structure_replay.h"

#include <stdexcept>

#include "app/form/form1.h"

namespace drawonme {

std::vector<StoredPoint> storedPoints(std::span<const MouseEvent> events, const Bounds& root) {
    std::vector<StoredPoint> points;
    for (const MouseEvent& event : events) {
        // A point counts only if its move offers it and it lies in `root`; points outside are left
        // out.
        if (Form1::offersPoint(event.button) && contains(root, event.x, event.y)) {
            points.push_back({event.x, event.y});
        }
    }
    return points;
}

namespace {

// The query's work figures are filled but not used here.
void drawCycle(const Structure& structure, float x, float y, FormSettings::QuerySize querySize,
               DrawingSurface& surface) {
    surface.Cls();
    structure.draw(surface);
    QueryFigures work;
    const Colour red = RGB(255, 0, 0);
    // The box is the one Form1::searchBox builds for the move's position and querySize.
    for (const StoredPoint& point : structure.query(Form1::searchBox(x, y, querySize), work)) {
        surface.Circle(point.x, point.y, Form1::kFoundRadius, red);
    }
    surface.Refresh();
}

}  // namespace

void replayStructureFrames(std::span<const MouseEvent> events,
                           std::span<const std::size_t> drawnMoves, Structure& structure,
                           FormSettings::QuerySize querySize, DrawingSurface& surface,
                           const FrameHandler& onFrame, const ReplayProgress& progress) {
    constexpr std::size_t kProgressEvery = 1 << 14;
    // Checked before any insert, so a bad index leaves the structure untouched.
    for (std::size_t frame = 0; frame < drawnMoves.size(); ++frame) {
        if (drawnMoves[frame] >= events.size() ||
            (frame > 0 && drawnMoves[frame] <= drawnMoves[frame - 1])) {
            throw std::invalid_argument("the drawn moves must be ascending indices of events");
        }
    }
    std::size_t frame = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const MouseEvent& event = events[i];
        if (Form1::offersPoint(event.button)) {
            // Inserted before the frame is drawn, so a drawn move's own point is already in the
            // structure when it is queried.
            structure.insert(event.x, event.y);
        }
        const std::size_t done = i + 1;
        if (frame < drawnMoves.size() && drawnMoves[frame] == i) {
            drawCycle(structure, event.x, event.y, querySize, surface);
            if (onFrame) {
                onFrame(frame);
            }
            ++frame;
        } else if (done % kProgressEvery != 0 && done != events.size()) {
            continue;
        }
        if (progress) {
            progress(done, frame);
        }
    }
}

}  // namespace drawonme
