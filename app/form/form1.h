#pragma once

// Form1: the program's one main window, as the system sees it. It holds the quadtree over its
// client area, builds it when the window loads and runs one mouse cycle per mouse move: store
// a point while a button is held, clear, draw the whole tree, and draw in red the stored
// points in the 80 x 60 box centred on the cursor.
//
// Form1 knows only the drawing interface, so the same logic runs in the real window, in the
// headless replay and in tests. While a Form1 lives, its surface is the program's main window.
//
// Beyond the window's own cycle, a host may ask for more, all off until asked so that a cycle
// costs what it always did: the figures of what the tree's walks did and the last cycle
// explained in words (setReporting), what its settings switch on, such as the view of the
// query's work over the picture or the depth of each box (setSettings), and the node a tree
// view has chosen (setHighlightedNode).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/form/form_settings.h"
#include "app/form/move_explanation.h"
#include "drawing/main_window.h"
#include "drawing/surface.h"
#include "itemstack/object.h"
#include "quadtree/quad_tree.h"
#include "quadtree/walk_figures.h"

namespace drawonme {

class Form1 {
  public:
    explicit Form1(DrawingSurface& surface) : m_surface(surface), m_binding(surface) {}
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The tree, created on first use.
    [[nodiscard]] const Ref<QuadTree>& Qt();
    // Write by reference copy; Nothing is replaced by a new tree at the next use.
    void setQt(Ref<QuadTree> tree) noexcept { m_drawing->qt = std::move(tree); }

    // Builds the tree over the client area, with the settings' capacity (4 unless set).
    void Setup();
    // A new tree as Setup builds it: for a host that follows the drawing's moves in a tree of
    // its own.
    [[nodiscard]] Ref<QuadTree> emptyTree() const;
    // The handler of the window's Load event. It also forgets the last cycle and query that
    // the hosts' extras keep: a load starts a drawing.
    void Form_Load();
    // The handler of the window's MouseMove event: one mouse cycle. Button is the sum of the
    // buttons held (left 1, right 2, middle 4); Shift is not used.
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);
    // The lasting part of a mouse cycle: stores the point at (x, y) when a button is held.
    // The rest of the cycle (drawing and the query) changes only the picture, so a replay runs
    // this alone for every event but the last, and the last one whole.
    void storeMove(std::int16_t button, float x, float y);
    // The explanation names each move by the moves taken since the load (each storeMove, the mouse
    // cycle's included). A host that shows its drawing at an earlier move without replaying it
    // (the moves after it stored nothing) says how many moves that drawing has taken.
    void setMovesTaken(std::size_t moves) noexcept { m_drawing->movesTaken = moves; }
    // The cycle of a pointer without a button that is not a move of the drawing: the same
    // picture as Form_MouseMove with no button, explained as a look, counted as no move.
    void lookAt(float x, float y);

    // Trades drawings with `other`, a form on a surface of its own with the same settings: the
    // tree, the moves taken, the last cycle and its figures (all of Drawing). Neither
    // surface is drawn on; a host that made a drawing aside swaps it in whole, its picture with it.
    void swapDrawing(Form1& other) noexcept;

    // Keeps the figures of each cycle's query and what its insertion did, for explanation().
    void setReporting(bool on) noexcept { m_reporting = on; }
    // The settings the following cycles draw with; a host that shows a picture calls redraw()
    // to see them at once.
    void setSettings(const FormSettings& settings) noexcept { m_settings = settings; }
    [[nodiscard]] const FormSettings& settings() const noexcept { return m_settings; }
    // Draws the cycle of a pointer at (x, y) on the tree as it is, storing and logging nothing:
    // the picture of the move taken last, drawn again (after a look moved the pointer, say).
    void redrawAt(float x, float y);
    // The node a tree view has chosen, outlined on each picture with its own points ringed
    // (app/form/node_highlight.h), or its deepest ancestor the tree shown has; none by default.
    void setHighlightedNode(std::optional<NodePath> path) { m_highlighted = std::move(path); }
    // Runs the drawing of the last cycle again, its query included, without storing anything:
    // what the window would show had it drawn with the current settings. Returns false, drawing
    // nothing, before the first cycle.
    bool redraw();

    // Where the last cycle's query was centred; none before the first cycle since the load.
    struct Cursor {
        float x;
        float y;
    };
    [[nodiscard]] std::optional<Cursor> lastCursor() const noexcept {
        return m_drawing->lastCursor;
    }

    // The search box of the last cycle, or nullopt before the first.
    [[nodiscard]] std::optional<Bounds> lastSearchBox() const noexcept {
        if (!m_drawing->lastCursor) {
            return std::nullopt;
        }
        const float halfWidth = static_cast<float>(m_settings.querySize.width) / 2;
        const float halfHeight = static_cast<float>(m_settings.querySize.height) / 2;
        const float x = m_drawing->lastCursor->x;
        const float y = m_drawing->lastCursor->y;
        return Bounds{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
    }
    // The last cycle's query, while reporting or showing the query; zeros before.
    [[nodiscard]] const QueryFigures& lastQuery() const noexcept { return m_drawing->lastQuery; }
    // The move shown in words, while reporting (app/form/move_explanation.h): the last move's
    // cycle, which looks after it leave as it was.
    [[nodiscard]] std::string explanation();
    // What the last cycle found when it was a look, in words; empty after a move.
    [[nodiscard]] std::string lookExplanation();
    // The last cycle's nearest search, while the settings show it; empty before.
    [[nodiscard]] const NearestWork& lastNearest() const noexcept { return m_drawing->nearestWork; }

    // The copy of the tree that the views of its shape read, made again only when the tree
    // changed. Shared, so that a view that keeps the copy it laid out (the page's tree view)
    // keeps it without a second copy, while the form moves on to the next.
    [[nodiscard]] const std::shared_ptr<const TreeSnapshot>& treeShape();

    // The window's client area, fixed when the window is made: 641 x 481 pixels.
    static constexpr int kClientWidth = 641;
    static constexpr int kClientHeight = 481;
    static constexpr float kFoundRadius = 3;

  private:
    // Cls, the tree, the query and its red points, the view if shown, Refresh.
    void drawCycle(float x, float y);
    void storePoint(const Ref<PointClass>& point);
    void initTree(QuadTree& tree) const;
    [[nodiscard]] Ref<VBSTack> query(const RectangleClass& searchBox);
    [[nodiscard]] const NearestWork* nearestShown() const noexcept;
    [[nodiscard]] std::string explainLastCycle();

    DrawingSurface& m_surface;
    MainWindowBinding m_binding;

    bool m_reporting = false;
    FormSettings m_settings;
    std::optional<NodePath> m_highlighted;
    std::shared_ptr<const TreeSnapshot> m_shape;  // see treeShape()
    std::optional<QuadTree::Version> m_shapeOf;   // the version m_shape was copied from
    // What a drawing has done, which swapDrawing trades whole: a member added here goes with
    // the drawing it belongs to. Held by pointer so that the trade cannot fail.
    struct Drawing {
        Ref<QuadTree> qt;
        std::size_t movesTaken = 0;
        std::optional<Cursor> lastCursor;
        std::optional<InsertWork> lastInsert;  // the last move's, while reporting; a look keeps it
        QueryFigures lastQuery;
        QueryWork queryWork;      // the last query's, while showing it
        NearestWork nearestWork;  // the last nearest search's, while showing it
        CycleAccount::Kind lastKind = CycleAccount::Kind::None;
        std::string moveWords;  // while a look is the last cycle: the move's explanation
    };
    std::unique_ptr<Drawing> m_drawing = std::make_unique<Drawing>();
};

}  // namespace drawonme
