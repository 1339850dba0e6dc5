/*
 * Turns node indices into paths and back: pathOf climbs parent links from a node up to the root,
 * and find follows child indices down from the root.
 */
#include "quadtree/tree_snapshot.h"

#include <algorithm>

namespace drawonme {

NodePath TreeSnapshot::pathOf(std::size_t index) const {
    NodePath path;
    // at() throws for an index outside nodes; the climb ends at the root, whose parent is kNone
    // and which adds no quarter.
    for (std::size_t at = index; nodes.at(at).parent != kNone; at = nodes[at].parent) {
        path.push_back(nodes[at].quarter);
    }
    // Quarters are gathered bottom-up, so they are reversed to read from the root down.
    std::reverse(path.begin(), path.end());
    return path;
}

std::size_t TreeSnapshot::find(const NodePath& path) const noexcept {
    if (nodes.empty()) {
        return kNone;
    }
    std::size_t at = 0;
    for (const Quarter quarter : path) {
        at = nodes[at].children[static_cast<std::size_t>(quarter)];
        if (at == kNone) {
            return kNone;
        }
    }
    return at;
}

}  // namespace drawonme
