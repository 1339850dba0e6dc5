#pragma once

// A session replayed into one of the other structures (structures/structure.h) instead of the
// window's tree: the same points, in the same order, and pictures of the structure drawn as
// the window draws its tree.

#include <cstddef>
#include <span>
#include <vector>

#include "app/events/mouse_event.h"
#include "app/events/replay.h"
#include "app/form/form_settings.h"
#include "drawing/surface.h"
#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

// The points a replay stores, in the order it stores them: the moves with a button held whose
// point `root` holds, as the window's tree over the root box decides (Form1::storeMove).
[[nodiscard]] std::vector<StoredPoint> storedPoints(std::span<const MouseEvent> events,
                                                    const Bounds& root);

// Replays a session into `structure`, which must be over the client area and hold nothing yet:
// each move with a button held offers its point, as the window's replay offers it to its tree.
// At the moves of `drawnMoves` (ascending indices into `events`) the surface is drawn as a
// mouse cycle draws it: cleared, the structure, the points it finds in the search box of
// `querySize` around the move in red, Refresh; each such picture is a frame for `onFrame`.
// Throws std::invalid_argument when `drawnMoves` is not ascending or reaches past the events.
void replayStructureFrames(std::span<const MouseEvent> events,
                           std::span<const std::size_t> drawnMoves, Structure& structure,
                           FormSettings::QuerySize querySize, DrawingSurface& surface,
                           const FrameHandler& onFrame, const ReplayProgress& progress = {});

}  // namespace drawonme
