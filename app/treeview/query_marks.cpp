/*
 * Marks, one byte per snapshot node, the nodes a range query visits and those of them holding a
 * point inside the range.
 */
#include "app/treeview/query_marks.h"

namespace drawonme {

std::vector<std::uint8_t> queryMarks(const TreeSnapshot& tree, const Bounds& range) {
    std::vector<std::uint8_t> marks(tree.nodes.size(), 0);
    // Parents come before their children in pre-order.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TreeSnapshot::Node& node = tree.nodes[i];
        const bool parentVisited =
            node.parent == TreeSnapshot::kNone || (marks[node.parent] & kMarkVisited) != 0;
        if (!parentVisited || !intersects(node.box, range)) {
            continue;
        }
        marks[i] = kMarkVisited;
        for (std::size_t p = node.firstPoint; p < node.firstPoint + node.pointCount; ++p) {
            if (contains(range, tree.points[p].x, tree.points[p].y)) {
                // One point inside is enough to set kMarkFound, so the rest are not checked.
                marks[i] |= kMarkFound;
                break;
            }
        }
    }
    return marks;
}

}  // namespace drawonme
