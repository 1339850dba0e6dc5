#include "app/form/form1.h"

#include <utility>

#include "app/form/depth_view.h"
#include "app/form/node_highlight.h"
#include "app/form/query_view.h"
#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

const Ref<QuadTree>& Form1::Qt() {
    if (!m_qt) {
        m_qt = makeRef<QuadTree>();
    }
    return m_qt;
}

void Form1::Setup() {
    const float w = m_surface.ScaleWidth();
    const float h = m_surface.ScaleHeight();
    const auto clientArea = makeRef<RectangleClass>();
    clientArea->Init(0, 0, w, h);
    Qt()->Init(*clientArea, QuadTree::kDefaultCapacity);
}

void Form1::Form_Load() {
    Setup();
    // A load starts a drawing: no move taken, nothing drawn, queried or logged yet.
    m_movesTaken = 0;
    m_lastCursor.reset();
    m_lastQuery = {};
    m_log.clear();
}

void Form1::storeMove(std::int16_t button, float x, float y) {
    ++m_movesTaken;
    const auto cursor = makeRef<PointClass>();
    cursor->Init(x, y);
    if (button > 0) {
        storePoint(cursor);  // a point outside the client area is simply not stored
    }
}

void Form1::storePoint(const Ref<PointClass>& point) {
    if (!m_reporting) {
        Qt()->Insert(point);
        return;
    }
    InsertWork work;
    recordedInsert(*Qt(), point, work);
    m_lastInsert = work;
}

void Form1::Form_MouseMove(std::int16_t Button, std::int16_t /*Shift*/, float x, float y) {
    m_lastInsert.reset();
    storeMove(Button, x, y);
    m_lastCursor = Cursor{x, y};
    drawCycle(x, y);
    if (m_reporting) {
        m_log.add(m_movesTaken, describeMove(m_lastInsert ? &*m_lastInsert : nullptr, m_lastQuery));
    }
}

void Form1::lookAt(float x, float y) {
    m_lastInsert.reset();
    m_lastCursor = Cursor{x, y};
    drawCycle(x, y);
    if (m_reporting) {
        m_log.addLook(m_movesTaken, describeMove(nullptr, m_lastQuery));
    }
}

bool Form1::redraw() {
    if (!m_lastCursor) {
        return false;
    }
    drawCycle(m_lastCursor->x, m_lastCursor->y);
    return true;
}

TreeFigures Form1::treeFigures() {
    return drawonme::treeFigures(*Qt());
}

Ref<VBSTack> Form1::query(const RectangleClass& searchBox) {
    if (m_showQuery) {
        Ref<VBSTack> found = recordedQuery(*Qt(), searchBox, m_queryWork);
        m_lastQuery = m_queryWork.figures();
        return found;
    }
    if (m_reporting) {
        return countedQuery(*Qt(), searchBox, m_lastQuery);
    }
    return Qt()->Query(searchBox);
}

void Form1::drawCycle(float x, float y) {
    m_surface.Cls();
    // The views of the tree's shape read a copy of it, made only while one is on.
    std::optional<TreeSnapshot> shape;
    if (m_showDepth || m_highlighted) {
        shape = Qt()->snapshot();
    }
    if (m_showDepth) {
        shadeByDepth(m_surface, *shape);
    }
    if (m_showDepth && m_hidePoints) {
        drawBoxesOnly(m_surface, *shape);
    } else {
        Qt()->Draw();
    }

    const Bounds box = searchBoxAt(x, y);
    const auto searchBox = makeRef<RectangleClass>();
    searchBox->Init(box.x1, box.y1, box.x2, box.y2);
    const Ref<VBSTack> found = query(*searchBox);
    const std::int32_t n = found->count;
    for (std::int32_t i = 0; i < n; ++i) {
        const Variant px = found->GetItem(Variant(i)).member("x");
        const Variant py = found->GetItem(Variant(i)).member("y");
        const Colour red = RGB(255, 0, 0);
        m_surface.Circle(px.toSingle(), py.toSingle(), kFoundRadius, red);
    }
    if (m_showQuery) {
        drawQueryView(m_surface, m_queryWork);
    }
    if (m_highlighted) {
        const std::size_t node = nodeAtOrAbove(*shape, *m_highlighted);
        if (node != TreeSnapshot::kNone) {
            drawNodeHighlight(m_surface, *shape, node, x, y);
        }
    }
    if (m_showDepth) {
        drawDepthLegend(m_surface, x, y, m_hidePoints);
    }
    m_surface.Refresh();
}

void Form1::swapDrawing(Form1& other) noexcept {
    std::swap(m_qt, other.m_qt);
    std::swap(m_movesTaken, other.m_movesTaken);
    std::swap(m_lastCursor, other.m_lastCursor);
    std::swap(m_lastInsert, other.m_lastInsert);
    std::swap(m_lastQuery, other.m_lastQuery);
    std::swap(m_queryWork, other.m_queryWork);
    m_log.swap(other.m_log);
}

}  // namespace drawonme
