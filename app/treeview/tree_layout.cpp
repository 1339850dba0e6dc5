#include "app/treeview/tree_layout.h"

#include <algorithm>

namespace drawonme {

TreeLayout layOutTree(const TreeSnapshot& tree) {
    TreeLayout layout;
    const std::size_t n = tree.nodes.size();
    layout.nodes.resize(n);
    if (n == 0) {
        return layout;
    }
    // Leaves take their slots in pre-order: left to right.
    std::size_t slots = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TreeSnapshot::Node& node = tree.nodes[i];
        TreeLayout::Node& placed = layout.nodes[i];
        placed.y = TreeLayout::kTop + node.depth * TreeLayout::kLevelHeight;
        deepest = std::max(deepest, node.depth);
        if (!node.divided()) {
            placed.x =
                TreeLayout::kMargin + (static_cast<double>(slots) + 0.5) * TreeLayout::kSlotWidth;
            ++slots;
        }
    }
    // In pre-order every child comes after its parent, so going backwards each split node
    // finds its children placed.
    for (std::size_t i = n; i-- > 0;) {
        const TreeSnapshot::Node& node = tree.nodes[i];
        TreeLayout::Node& placed = layout.nodes[i];
        if (node.divided()) {
            placed.x =
                (layout.nodes[node.children.front()].x + layout.nodes[node.children.back()].x) / 2;
        }
    }
    layout.levels = deepest + 1;
    layout.width = 2 * TreeLayout::kMargin + static_cast<double>(slots) * TreeLayout::kSlotWidth;
    layout.height = TreeLayout::kTop + deepest * TreeLayout::kLevelHeight +
                    TreeLayout::kNodeHeight + TreeLayout::kMargin;
    return layout;
}

}  // namespace drawonme
