/*
 * Builds the tree's SVG as one string in drawing order: the header, whose size and viewBox are the
 * layout's width and height, a title with the node count and deepest depth, a white background and
 * the legend, then one path holding every parent-child line, then each node's box, label and own
 * point count. Positions come only from the layout, read by the snapshot's index, so the layout
 * must be the one layOutTree made from this snapshot.
 */
#include "app/treeview/tree_svg.h"

#include <initializer_list>
#include <string_view>

#include "app/treeview/node_words.h"
#include "support/number_text.h"

namespace drawonme {

namespace {

// Appends each piece in turn (one append at a time, which GCC 12's overlap warning accepts).
void put(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        out.append(piece);
    }
}

// Every number goes through shortestText, the same text the tests compute for the attributes they
// compare.
std::string number(double value) {
    return shortestText(value);
}

}  // namespace

std::string treeSvg(const TreeSnapshot& tree, const TreeLayout& layout) {
    using L = TreeLayout;
    const std::string width = number(layout.width);
    const std::string height = number(layout.height);
    std::string svg;
    put(svg, {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", width, "\" height=\"", height,
              "\" viewBox=\"0 0 ", width, " ", height,
              "\" font-family=\"sans-serif\" font-size=\"11\">\n"});
    // levels counts the rows, so levels - 1 is the deepest node's depth.
    put(svg, {"<title>The quadtree: ", std::to_string(tree.nodes.size()), " nodes, depth ",
              std::to_string(layout.levels - 1), " (the root is depth 0)</title>\n"});
    put(svg, {"<rect width=\"", width, "\" height=\"", height, "\" fill=\"#ffffff\"/>\n"});
    put(svg, {"<text x=\"", number(L::kMargin), "\" y=\"", number(L::kMargin + 9),
              "\" fill=\"#000000\">Each node: the points it holds itself. NW north-west, NE "
              "north-east, SW south-west, SE south-east.</text>\n"});

    // The lines first, so that the boxes cover their ends: from the bottom of each split
    // node to the top of each child.
    svg += "<path fill=\"none\" stroke=\"#767676\" d=\"";
    // Index 0 is the root, which has no parent; each later node adds one M-L pair, e.g. a parent
    // whose top is 40 starts its line at 62 (40 + 22).
    for (std::size_t i = 1; i < tree.nodes.size(); ++i) {
        const L::Node& from = layout.nodes[tree.nodes[i].parent];
        const L::Node& to = layout.nodes[i];
        put(svg, {"M", number(from.x), " ", number(from.y + L::kNodeHeight), "L", number(to.x), " ",
                  number(to.y)});
    }
    svg += "\"/>\n";

    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TreeSnapshot::Node& node = tree.nodes[i];
        const L::Node& at = layout.nodes[i];
        const std::string_view label = i == 0 ? "root" : quarterInitials(node.quarter);
        const std::string x = number(at.x);
        // The box's left edge is its centre less half the 34-pixel width: a centre at 33 puts x at
        // 16.
        put(svg, {"<rect class=\"node\" x=\"", number(at.x - L::kNodeWidth / 2), "\" y=\"",
                  number(at.y), "\" width=\"", number(L::kNodeWidth), "\" height=\"",
                  number(L::kNodeHeight), "\" rx=\"3\" fill=\"#ffffff\" stroke=\"#000000\"/>"});
        // The quarter label sits 3 pixels above the box, and the count's baseline 15 pixels into
        // the 22-pixel box.
        put(svg, {"<text x=\"", x, "\" y=\"", number(at.y - 3),
                  "\" text-anchor=\"middle\" font-size=\"9\" fill=\"#505050\">", label, "</text>"});
        put(svg, {"<text x=\"", x, "\" y=\"", number(at.y + 15),
                  "\" text-anchor=\"middle\" fill=\"#000000\">", std::to_string(node.pointCount),
                  "</text>\n"});
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace drawonme
