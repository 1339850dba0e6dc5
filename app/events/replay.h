#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "app/events/mouse_event.h"
#include "drawing/surface.h"

namespace drawonme {

class Form1;

// Told how many events and drawn frames are done: every few thousand events, after each
// frame, and once at the end.
using ReplayProgress = std::function<void(std::size_t eventsDone, std::size_t framesDone)>;

// Told after each drawn frame, with its number counted from 0; the surface holds its picture.
using FrameHandler = std::function<void(std::size_t frame)>;

// Replays a session on `surface` as the window would run it: a main window over the surface,
// Load, then one mouse cycle per event, in order. Only the moves at `drawnMoves` (indices into
// `events`, ascending) run their whole cycle, each a frame: the cycles between draw pictures
// nobody sees, so they only store their point, which is all they change besides the picture.
// After each frame the surface holds the picture the window showed after the same moves.
// Throws std::invalid_argument when `drawnMoves` is not ascending or reaches past the events.
void replayFrames(std::span<const MouseEvent> events, std::span<const std::size_t> drawnMoves,
                  DrawingSurface& surface, const FrameHandler& onFrame,
                  const ReplayProgress& progress = {});
// The same on a main window that is already made (with its settings) and not yet loaded.
void replayFrames(std::span<const MouseEvent> events, std::span<const std::size_t> drawnMoves,
                  Form1& form, const FrameHandler& onFrame, const ReplayProgress& progress = {});

// The replay that draws only the last move: the surface ends with the picture the window shows
// after all the moves (the untouched surface when there are none).
void replayEvents(std::span<const MouseEvent> events, DrawingSurface& surface,
                  const ReplayProgress& progress = {});

// The same on a main window that is already made and not yet loaded: Load, then the cycles.
// The form keeps the tree afterwards, so a host can go on drawing where the replay ends.
void replayEvents(std::span<const MouseEvent> events, Form1& form,
                  const ReplayProgress& progress = {});

}  // namespace drawonme
