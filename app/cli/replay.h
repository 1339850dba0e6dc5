#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "app/cli/mouse_event.h"
#include "drawing/surface.h"

namespace drawonme {

class Form1;

// Told how many events are done, every few thousand events and once at the end.
using ReplayProgress = std::function<void(std::size_t done)>;

// Replays a session on `surface` as the window would run it: a main window over the surface,
// Load, then one mouse cycle per event, in order. Only the last cycle draws: the ones before
// draw pictures nobody sees, so they only store their point, which is all they change besides
// the picture. The surface ends with the picture the window shows after the same moves (the
// untouched surface when there are no events).
void replayEvents(std::span<const MouseEvent> events, DrawingSurface& surface,
                  const ReplayProgress& progress = {});

// The same session on a main window that is already made and not yet loaded: Load, then the
// cycles. The form keeps the tree afterwards, so a host can go on drawing where it ends.
void replayEvents(std::span<const MouseEvent> events, Form1& form,
                  const ReplayProgress& progress = {});

}  // namespace drawonme
