#include "structures/quad_tree_structure.h"

#include "geometry/point_class.h"
#include "geometry/rectangle_class.h"
#include "itemstack/variant.h"
#include "itemstack/vbstack.h"

namespace drawonme {

namespace {

Ref<RectangleClass> rectangleOf(const Bounds& box) {
    auto rectangle = makeRef<RectangleClass>();
    rectangle->Init(box.x1, box.y1, box.x2, box.y2);
    return rectangle;
}

}  // namespace

QuadTreeStructure::QuadTreeStructure(const Bounds& root, std::int32_t capacity)
    : m_tree(makeRef<QuadTree>()) {
    m_tree->Init(*rectangleOf(root), capacity);
}

bool QuadTreeStructure::insert(float x, float y) {
    auto point = makeRef<PointClass>();
    point->Init(x, y);
    return m_tree->Insert(point);
}

TreeFigures QuadTreeStructure::figures() const {
    return m_tree->figures();
}

std::vector<StoredPoint> QuadTreeStructure::query(const Bounds& range, QueryFigures& work) const {
    const Ref<VBSTack> found = m_tree->Query(*rectangleOf(range), work);
    std::vector<StoredPoint> points;
    points.reserve(static_cast<std::size_t>(found->count));
    for (std::int32_t i = 0; i < found->count; ++i) {
        const Ref<PointClass> point = found->GetItem(Variant(i)).as<PointClass>();
        points.push_back({point->x, point->y});
    }
    return points;
}

std::optional<StoredPoint> QuadTreeStructure::nearest(float x, float y,
                                                      NearestFigures& work) const {
    const Ref<PointClass> point = m_tree->Nearest(x, y, work);
    if (!point) {
        return std::nullopt;
    }
    return StoredPoint{point->x, point->y};
}

void QuadTreeStructure::draw(DrawingSurface& surface) const {
    m_tree->draw(surface);
}

}  // namespace drawonme
