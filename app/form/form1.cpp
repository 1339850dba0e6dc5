#include "app/form/form1.h"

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
}

void Form1::storeMove(std::int16_t button, float x, float y) {
    const auto cursor = makeRef<PointClass>();
    cursor->Init(x, y);
    if (button > 0) {
        Qt()->Insert(cursor);  // a point outside the client area is simply not stored
    }
}

void Form1::Form_MouseMove(std::int16_t Button, std::int16_t /*Shift*/, float x, float y) {
    storeMove(Button, x, y);

    m_surface.Cls();
    Qt()->Draw();

    // Each edge is a Single sum, rounded to Single.
    const auto searchBox = makeRef<RectangleClass>();
    searchBox->Init(x - kSearchHalfWidth, y - kSearchHalfHeight, x + kSearchHalfWidth,
                    y + kSearchHalfHeight);
    const Ref<VBSTack> found = Qt()->Query(*searchBox);
    const std::int32_t n = found->count;
    for (std::int32_t i = 0; i < n; ++i) {
        const Variant px = found->GetItem(Variant(i)).member("x");
        const Variant py = found->GetItem(Variant(i)).member("y");
        const Colour red = RGB(255, 0, 0);
        m_surface.Circle(px.toSingle(), py.toSingle(), kFoundRadius, red);
    }
    m_surface.Refresh();
}

}  // namespace drawonme
