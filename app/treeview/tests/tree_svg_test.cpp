// The tree view as an SVG file: well-formed SVG, one node box per node where the layout puts
// it, each with its quarter's label and its own points.

#include "app/treeview/tree_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/treeview/tests/tree_fixtures.h"
#include "drawing/testing/svg_document.h"
#include "support/number_text.h"

namespace drawonme {
namespace {

using namespace treeview_tests;

TEST(TreeSvg, HasOneBoxPerNodeWhereTheLayoutPutsIt) {
    const TreeSnapshot tree = firstSplit()->snapshot();
    const TreeLayout layout = layOutTree(tree);
    const std::string text = treeSvg(tree, layout);
    const svg::Document document = svg::parse(text);
    EXPECT_EQ(document.root.attributes.at("width"), shortestText(layout.width));
    EXPECT_EQ(document.root.attributes.at("height"), shortestText(layout.height));

    std::vector<const svg::Element*> boxes;
    std::vector<std::string> texts;
    for (const svg::Element& element : document.children) {
        if (element.name == "rect" && element.attributes.count("class") != 0) {
            EXPECT_EQ(element.attributes.at("class"), "node");
            boxes.push_back(&element);
        }
    }
    ASSERT_EQ(boxes.size(), tree.nodes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->attributes.at("x"),
                  shortestText(layout.nodes[i].x - TreeLayout::kNodeWidth / 2));
        EXPECT_EQ(boxes[i]->attributes.at("y"), shortestText(layout.nodes[i].y));
    }
    // The labels and the counts, in the nodes' order: the root holds 4, the south-east 1.
    for (const char* expected :
         {">root</text><text", ">4</text>", ">NW</text>", ">SE</text><text", ">1</text>"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    EXPECT_LT(text.find(">NW</text>"), text.find(">NE</text>"));
    EXPECT_LT(text.find(">SW</text>"), text.find(">SE</text>"));
}

}  // namespace
}  // namespace drawonme
