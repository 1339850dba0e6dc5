#pragma once

// TreePanel: what the page's tree view needs from the drawing shown, without the browser. While
// the view is shown it keeps the node the user chose (by pointing at the drawing or at the
// view) and has the form outline it on the picture; it lays out the tree shown, marks the last
// query's work in it and says the chosen node in words (app/treeview).

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/form/form1.h"
#include "quadtree/quarter.h"
#include "quadtree/tree_snapshot.h"

namespace drawonme {

class TreePanel {
  public:
    // The numbers of one node in layout(), in this order.
    enum Field : std::size_t {
        kX,
        kY,
        kDepth,
        kParent,
        kQuarter,
        kPoints,
        kMarks,
        kDivided,
        kFields
    };

    [[nodiscard]] bool shown() const noexcept { return m_shown; }
    // Shows the view, choosing the root, or hides it and its outline on the picture.
    void show(Form1& form, bool on);
    // Has `form` (a drawing made aside) outline what this view would.
    void applyTo(Form1& form) const;
    // Chooses what the pointer at (x, y) is on: within a stored point's circle, the node that
    // holds that point (the nearest one's, where circles overlap); elsewhere the deepest node
    // whose box holds (x, y), when the root's does.
    void chooseAt(Form1& form, float x, float y);
    // Chooses the node at `index` of the last layout; an index past it is ignored.
    void choose(Form1& form, std::size_t index);

    // Lays out the tree `form` shows: kFields numbers a node in pre-order (the centre of its
    // box and its top in the diagram's pixels, depth, parent's index or -1, quarter 0 to 3,
    // the points it holds itself, its QueryMarks, 1 when it has split). Valid until the next
    // call. The copy of the tree and its places are made again only when the tree changed.
    [[nodiscard]] std::span<const double> layout(Form1& form);
    // The chosen node's index in the last layout, and its words.
    [[nodiscard]] std::size_t chosen() const noexcept { return m_chosenIndex; }
    [[nodiscard]] std::string chosenWords() const;

  private:
    bool m_shown = false;
    NodePath m_chosen;  // as the user chose it; the tree shown may hold only part of the path
    // The tree shown as laid out last (the form's copy, shared), and its version then: the
    // indices of the layout are of this tree until the next layout, whatever the tree became.
    std::shared_ptr<const TreeSnapshot> m_tree = std::make_shared<const TreeSnapshot>();
    std::optional<QuadTree::Version> m_laidOut;
    std::size_t m_chosenIndex = 0;
    std::vector<double> m_layout;
};

}  // namespace drawonme
