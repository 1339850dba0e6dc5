/*
 * Runs the window's mouse cycle and the host's extras around one quadtree, kept with every other
 * per-drawing value in a Drawing held by pointer. A move first stores a point through storeMove
 * and storePoint when a button is held. drawCycle then clears the surface, draws the tree (shaded
 * by depth if asked), queries the search box around the cursor, rings the found points in red,
 * adds each view the settings switch on, and refreshes. Looks and redraws run drawCycle alone and
 * store nothing. Along the way lastInsert, lastQuery, lastKind and moveWords are set, so
 * explanation() and lookExplanation() can word the last cycle afterwards.
 */
#include "app/form/form1.h"

#include <utility>

#include "app/form/depth_view.h"
#include "app/form/look_cursor.h"
#include "app/form/nearest_view.h"
#include "app/form/node_highlight.h"
#include "app/form/query_view.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

const Ref<QuadTree>& Form1::Qt() {
    // A tree made here is not given the client area; Setup does that through initTree.
    if (!m_drawing->qt) {
        m_drawing->qt = makeRef<QuadTree>();
    }
    return m_drawing->qt;
}

void Form1::Setup() {
    initTree(*Qt());
}

Ref<QuadTree> Form1::emptyTree() const {
    auto tree = makeRef<QuadTree>();
    initTree(*tree);
    return tree;
}

void Form1::initTree(QuadTree& tree) const {
    // The tree's box runs from (0, 0) to the surface's scale size, so a point beyond it is one
    // Insert refuses.
    const float w = m_surface.ScaleWidth();
    const float h = m_surface.ScaleHeight();
    const auto clientArea = makeRef<RectangleClass>();
    clientArea->Init(0, 0, w, h);
    tree.Init(*clientArea, m_settings.capacity);
}

void Form1::Form_Load() {
    Setup();
    // A load starts a drawing: no move taken, nothing drawn or queried yet.
    m_drawing->movesTaken = 0;
    m_drawing->lastCursor.reset();
    m_drawing->lastInsert.reset();
    m_drawing->lastQuery = {};
    m_drawing->lastKind = CycleAccount::Kind::None;
}

void Form1::storeMove(std::int16_t button, float x, float y) {
    // Counted for every call, button or not, so a move number counts cycles since the load, not
    // stored points.
    ++m_drawing->movesTaken;
    const auto cursor = makeRef<PointClass>();
    cursor->Init(x, y);
    // Button is a sum of held buttons, so any positive value (1, 2, 3, 4 and so on) stores; 0
    // means none held.
    if (button > 0) {
        storePoint(cursor);  // a point outside the client area is simply not stored
    }
}

void Form1::storePoint(const Ref<PointClass>& point) {
    // Without reporting, the plain Insert runs, so the cycle costs what it did before. With
    // reporting, its InsertWork is kept for explainLastCycle.
    if (!m_reporting) {
        Qt()->Insert(point);
        return;
    }
    InsertWork work;
    Qt()->Insert(point, work);
    m_drawing->lastInsert = work;
}

void Form1::Form_MouseMove(std::int16_t Button, std::int16_t /*Shift*/, float x, float y) {
    // Cleared first, so a move without a button does not show the previous move's insertion;
    // storePoint sets it again only when it stores while reporting.
    m_drawing->lastInsert.reset();
    storeMove(Button, x, y);
    m_drawing->lastCursor = Cursor{x, y};
    m_drawing->lastKind = CycleAccount::Kind::Move;
    drawCycle(x, y);
}

void Form1::lookAt(float x, float y) {
    // The move's insertion stays: redrawAt shows that move again, words included. Its words
    // stay shown while the pointer looks around, so they are kept before the look's query
    // takes the place of the move's.
    if (m_reporting && m_drawing->lastKind != CycleAccount::Kind::Look) {
        m_drawing->moveWords = explainLastCycle();
    }
    m_drawing->lastCursor = Cursor{x, y};
    m_drawing->lastKind = CycleAccount::Kind::Look;
    drawCycle(x, y);
}

std::string Form1::explanation() {
    // While a look is the last cycle, the words of the move saved by lookAt are returned, not the
    // look's.
    return m_drawing->lastKind == CycleAccount::Kind::Look ? m_drawing->moveWords
                                                           : explainLastCycle();
}

std::string Form1::lookExplanation() {
    return m_drawing->lastKind == CycleAccount::Kind::Look ? explainLastCycle() : std::string();
}

std::string Form1::explainLastCycle() {
    CycleAccount cycle;
    cycle.kind = m_drawing->lastKind;
    cycle.move = m_drawing->movesTaken;
    cycle.insert = m_drawing->lastInsert;
    cycle.query = m_drawing->lastQuery;
    cycle.treeNodes = Qt()->nodeCount();
    cycle.nearest = nearestShown();
    return explainCycle(cycle);
}

void Form1::redrawAt(float x, float y) {
    m_drawing->lastCursor = Cursor{x, y};
    // With no move taken, the kind is left as it was (None after a load), so the words still say
    // there is no move yet.
    if (m_drawing->movesTaken > 0) {
        m_drawing->lastKind = CycleAccount::Kind::Move;
    }
    drawCycle(x, y);
}

bool Form1::redraw() {
    // lastCursor is reset by Form_Load and set by each cycle, so this is false only before the
    // first cycle since the load.
    if (!m_drawing->lastCursor) {
        return false;
    }
    drawCycle(m_drawing->lastCursor->x, m_drawing->lastCursor->y);
    return true;
}

const NearestWork* Form1::nearestShown() const noexcept {
    return m_settings.nearest ? &m_drawing->nearestWork : nullptr;
}

Ref<VBSTack> Form1::query(const RectangleClass& searchBox) {
    // Three paths. Showing the query keeps its full work, from which lastQuery is taken. Reporting
    // alone keeps only the figures. Otherwise the plain query runs and lastQuery is left as it
    // was.
    if (m_settings.showQuery) {
        Ref<VBSTack> found = Qt()->Query(searchBox, m_drawing->queryWork);
        m_drawing->lastQuery = m_drawing->queryWork.figures();
        return found;
    }
    if (m_reporting) {
        return Qt()->Query(searchBox, m_drawing->lastQuery);
    }
    return Qt()->Query(searchBox);
}

const std::shared_ptr<const TreeSnapshot>& Form1::treeShape() {
    const QuadTree::Version version = Qt()->version();
    // m_shapeOf starts empty, so the first call always copies. A new copy replaces the pointer
    // rather than changing the old one, so a view still holding the old copy keeps it intact.
    if (m_shapeOf != version || !m_shape) {
        m_shape = std::make_shared<const TreeSnapshot>(Qt()->snapshot());
        m_shapeOf = version;
    }
    return m_shape;
}

void Form1::drawCycle(float x, float y) {
    m_surface.Cls();
    // The views of the tree's shape read a copy of it, made only while one is on.
    const TreeSnapshot* shape = nullptr;
    // shape stays null unless depth or a highlight is on; each use below is guarded by the same
    // setting.
    if (m_settings.showDepth || m_highlighted) {
        shape = treeShape().get();
    }
    if (m_settings.showDepth) {
        shadeByDepth(m_surface, *shape);
    }
    // hidePoints takes effect only together with showDepth; otherwise the tree's own Draw draws
    // boxes and points.
    if (m_settings.showDepth && m_settings.hidePoints) {
        drawBoxesOnly(m_surface, *shape);
    } else {
        Qt()->Draw();
    }

    // Each edge is a Single sum, rounded to Single; 80 x 60 is x - 40 to x + 40, y - 30 to
    // y + 30 as ever.
    const float halfWidth = static_cast<float>(m_settings.querySize.width) / 2;
    const float halfHeight = static_cast<float>(m_settings.querySize.height) / 2;
    const auto searchBox = makeRef<RectangleClass>();
    searchBox->Init(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
    const Ref<VBSTack> found = query(*searchBox);
    // Each found item is read through Variant members "x" and "y" and ringed with kFoundRadius in
    // red.
    const std::int32_t n = found->count;
    for (std::int32_t i = 0; i < n; ++i) {
        const Variant px = found->GetItem(Variant(i)).member("x");
        const Variant py = found->GetItem(Variant(i)).member("y");
        const Colour red = RGB(255, 0, 0);
        m_surface.Circle(px.toSingle(), py.toSingle(), kFoundRadius, red);
    }
    if (m_settings.showQuery) {
        drawQueryView(m_surface, m_drawing->queryWork);
    }
    if (m_settings.nearest) {
        (void)Qt()->Nearest(x, y, m_drawing->nearestWork);
        drawNearestView(m_surface, m_drawing->nearestWork, m_settings.showQuery);
    }
    if (m_highlighted) {
        // The chosen path may be deeper than the current tree; nodeAtOrAbove then yields its
        // deepest existing ancestor, and kNone draws no highlight.
        const std::size_t node = nodeAtOrAbove(*shape, *m_highlighted);
        if (node != TreeSnapshot::kNone) {
            drawNodeHighlight(m_surface, *shape, node, x, y);
        }
    }
    if (m_settings.lookCursor) {
        drawLookCursor(m_surface, x, y);
    }
    // The legend is drawn last so nothing covers it, and Refresh shows the whole picture once.
    if (m_settings.showDepth) {
        drawDepthLegend(m_surface, x, y, m_settings.hidePoints);
    }
    m_surface.Refresh();
}

void Form1::swapDrawing(Form1& other) noexcept {
    // Only the Drawing pointers trade; settings, reporting, the highlight and the cached shape
    // stay with each form.
    m_drawing.swap(other.m_drawing);
}

}  // namespace drawonme
