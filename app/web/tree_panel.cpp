#include "app/web/tree_panel.h"

#include "app/form/node_highlight.h"
#include "app/treeview/node_words.h"
#include "app/treeview/query_marks.h"
#include "app/treeview/tree_layout.h"

namespace drawonme {

namespace {

// Of the nodes on `way` (the tree's own route to a position, from QuadTree::locate), the
// deepest that holds a point at (x, y) itself: where points share one position, the end of
// their chain. Nullopt when none does.
std::optional<NodePath> holderOf(const TreeSnapshot& tree, const NodePath& way, float x, float y) {
    std::optional<NodePath> holder;
    std::size_t index = 0;
    for (std::size_t depth = 0; index < tree.nodes.size(); ++depth) {
        const TreeSnapshot::Node& node = tree.nodes[index];
        for (std::size_t i = node.firstPoint; i < node.firstPoint + node.pointCount; ++i) {
            if (tree.points[i].x == x && tree.points[i].y == y) {
                holder = NodePath(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(depth));
                break;
            }
        }
        if (depth == way.size()) {
            break;
        }
        index = node.children[static_cast<std::size_t>(way[depth])];
    }
    return holder;
}

}  // namespace

void TreePanel::show(Form1& form, bool on) {
    m_shown = on;
    m_chosen.clear();
    applyTo(form);
    form.redraw();
}

void TreePanel::applyTo(Form1& form) const {
    form.setHighlightedNode(m_shown ? std::optional<NodePath>(m_chosen) : std::nullopt);
}

void TreePanel::chooseAt(Form1& form, float x, float y) {
    std::optional<NodePath> path = form.Qt()->locate(x, y);
    if (const Ref<PointClass> point = form.Qt()->Nearest(x, y)) {
        const double dx = static_cast<double>(point->x) - x;
        const double dy = static_cast<double>(point->y) - y;
        const double radius = QuadTree::kPointRadius;
        if (dx * dx + dy * dy <= radius * radius) {
            if (const std::optional<NodePath> way = form.Qt()->locate(point->x, point->y)) {
                path = holderOf(*form.treeShape(), *way, point->x, point->y);
            }
        }
    }
    if (path) {
        m_chosen = std::move(*path);
        form.setHighlightedNode(m_chosen);
    }
}

void TreePanel::choose(Form1& form, std::size_t index) {
    if (!m_shown || index >= m_tree->nodes.size()) {
        return;
    }
    m_chosen = m_tree->pathOf(index);
    m_chosenIndex = index;
    form.setHighlightedNode(m_chosen);
    form.redraw();
}

std::span<const double> TreePanel::layout(Form1& form) {
    // A pointer without a button changes no tree: the copy and the places stay, and only the
    // marks and the choice follow the pointer.
    const QuadTree::Version version = form.Qt()->version();
    const bool sameTree = m_laidOut && *m_laidOut == version;
    if (!sameTree) {
        m_tree = form.treeShape();
        m_laidOut = version;
    }
    const TreeSnapshot& tree = *m_tree;
    m_chosenIndex = nodeAtOrAbove(tree, m_chosen);
    std::vector<std::uint8_t> marks;
    if (const std::optional<Bounds> range = form.lastSearchBox()) {
        marks = queryMarks(tree, *range);
    }
    // The visits are marked only while the query's work is on the picture.
    const std::uint8_t shownMarks =
        form.settings().showQuery ? kMarkVisited | kMarkFound : kMarkFound;
    if (!sameTree) {
        const TreeLayout placed = layOutTree(tree);
        m_layout.resize(tree.nodes.size() * kFields);
        double* out = m_layout.data();
        for (std::size_t i = 0; i < tree.nodes.size(); ++i, out += kFields) {
            const TreeSnapshot::Node& node = tree.nodes[i];
            out[kX] = placed.nodes[i].x;
            out[kY] = placed.nodes[i].y;
            out[kDepth] = node.depth;
            out[kParent] =
                node.parent == TreeSnapshot::kNone ? -1 : static_cast<double>(node.parent);
            out[kQuarter] = static_cast<double>(node.quarter);
            out[kPoints] = static_cast<double>(node.pointCount);
            out[kDivided] = node.divided() ? 1 : 0;
        }
    }
    double* out = m_layout.data();
    for (std::size_t i = 0; i < tree.nodes.size(); ++i, out += kFields) {
        out[kMarks] = marks.empty() ? 0 : marks[i] & shownMarks;
    }
    return m_layout;
}

std::string TreePanel::chosenWords() const {
    if (m_chosenIndex >= m_tree->nodes.size()) {
        return {};
    }
    return nodeWords(*m_tree, m_chosenIndex);
}

}  // namespace drawonme
