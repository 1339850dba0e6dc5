/*
 * Builds one structure of each kind from the same stored points. On each it runs the range query
 * of the last move's search box and a nearest search, then appends one line of its figures.
 */
#include "app/cli/structure_report.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/events/structure_replay.h"
#include "app/form/form1.h"
#include "support/number_text.h"

namespace drawonme {

std::string structureReport(std::span<const MouseEvent> events, const Bounds& root,
                            const StructureSettings& settings, FormSettings::QuerySize querySize) {
    // Computed once and inserted into every kind, so each line describes the same points.
    const std::vector<StoredPoint> points = storedPoints(events, root);
    std::string report;
    for (const StructureKind kind : kStructureKinds) {
        const std::unique_ptr<Structure> structure = makeStructure(kind, root, settings);
        for (const StoredPoint& p : points) {
            structure->insert(p.x, p.y);
        }
        const TreeFigures figures = structure->figures();
        QueryFigures work;
        std::optional<StoredPoint> nearest;
        if (!events.empty()) {
            const MouseEvent& last = events.back();
            (void)structure->query(Form1::searchBox(last.x, last.y, querySize), work);
            NearestFigures searched;
            // `searched` is filled but not reported.
            nearest = structure->nearest(last.x, last.y, searched);
        }
        report += "structure=";
        report += structureName(kind);
        report += " points=" + std::to_string(figures.points);
        report += " nodes=" + std::to_string(figures.nodes);
        report += " depth=" + std::to_string(figures.depth);
        report += " visited=" + std::to_string(work.nodesVisited);
        report += " tested=" + std::to_string(work.pointsTested);
        report += " found=" + std::to_string(work.pointsFound);
        report += " nearest=";
        // An empty result, as when there are no events, prints "none".
        report += nearest ? shortestText(nearest->x) + "," + shortestText(nearest->y) : "none";
        report += '\n';
    }
    return report;
}

}  // namespace drawonme
