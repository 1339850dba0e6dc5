#pragma once

// The report of --report: every structure (structures/structure.h) after a session's last
// move, one line each, in the order of kStructureKinds:
//   structure=quadtree points=P nodes=N depth=D visited=V tested=T found=F nearest=X,Y
// where visited, tested and found are the work of the range query of the last move's search
// box, and nearest the stored point nearest to the last move's position ("none" when nothing
// is stored). Numbers of points are whole, coordinates the shortest text of their Single. A
// session with no move has no search box: its query's work is 0.

#include <span>
#include <string>

#include "app/events/mouse_event.h"
#include "app/form/form_settings.h"
#include "geometry/bounds.h"
#include "structures/structure.h"

namespace drawonme {

// Builds every structure over `root` from the points the session stores and reports on them.
[[nodiscard]] std::string structureReport(std::span<const MouseEvent> events, const Bounds& root,
                                          const StructureSettings& settings,
                                          FormSettings::QuerySize querySize);

}  // namespace drawonme
