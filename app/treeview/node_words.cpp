/*
 * Builds the tree view's words for a node of a pre-order TreeSnapshot: its quarter path, depth,
 * box corners and point counts. The points below a node are summed over the run of deeper nodes
 * right after it.
 */
#include "app/treeview/node_words.h"

#include "support/number_text.h"

namespace drawonme {

std::string pathWords(const NodePath& path) {
    // An empty path reads just "root".
    std::string words = "root";
    for (const Quarter quarter : path) {
        words += " \u203a ";
        words += quarterName(quarter);
    }
    return words;
}

std::string_view quarterInitials(Quarter quarter) noexcept {
    switch (quarter) {
        case Quarter::NorthWest:
            return "NW";
        case Quarter::NorthEast:
            return "NE";
        case Quarter::SouthWest:
            return "SW";
        case Quarter::SouthEast:
            // SouthEast leaves the switch to the return below, so a value outside the four cases
            // also reads "SE".
            break;
    }
    return "SE";
}

std::size_t pointsBelow(const TreeSnapshot& tree, std::size_t index) {
    // In pre-order the nodes below a node follow it, up to the next node no deeper than it.
    const int depth = tree.nodes.at(index).depth;
    std::size_t points = 0;
    // For example, depths 1, 2, 2, 1 from index: the two depth-2 nodes are summed, and the loop
    // stops at the depth-1 sibling.
    for (std::size_t i = index + 1; i < tree.nodes.size() && tree.nodes[i].depth > depth; ++i) {
        points += tree.nodes[i].pointCount;
    }
    return points;
}

namespace {

void putPoints(std::string& out, std::size_t count) {
    // Zero reads "no points" and one reads "1 point".
    if (count == 0) {
        out += "no points";
        return;
    }
    out += std::to_string(count);
    out += count == 1 ? " point" : " points";
}

void putCorner(std::string& out, float x, float y) {
    out += '(';
    out += shortestText(x);
    out += ", ";
    out += shortestText(y);
    out += ')';
}

}  // namespace

std::string nodeWords(const TreeSnapshot& tree, std::size_t index) {
    const TreeSnapshot::Node& node = tree.nodes.at(index);
    std::string words = pathWords(tree.pathOf(index));
    words += ": depth ";
    words += std::to_string(node.depth);
    words += ", box ";
    putCorner(words, node.box.x1, node.box.y1);
    words += " to ";
    putCorner(words, node.box.x2, node.box.y2);
    words += ", holds ";
    putPoints(words, node.pointCount);
    // A node that has not split has nothing below it, so the sentence ends after its own count.
    if (!node.divided()) {
        words += "; it has not split";
        return words;
    }
    const std::size_t below = pointsBelow(tree, index);
    // Divided with nothing below reads "none" rather than a count of 0.
    if (below == 0) {
        words += "; the nodes below it hold none";
    } else {
        words += "; the nodes below it hold ";
        words += std::to_string(below);
        words += " more";
    }
    return words;
}

}  // namespace drawonme
