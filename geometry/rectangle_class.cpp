/*
 * Implements RectangleClass. TopLeft and BotRight create a missing corner through ensure, and the
 * value writes and Init go through them, so they may create corners too. bounds, contains and
 * Intersects only read the corners and hand the work to the Bounds functions.
 */
#include "geometry/rectangle_class.h"

namespace drawonme {

namespace {

// Stores a new point only when the slot is Nothing, so a corner set by setTopLeft or setBotRight
// is kept as given.
const Ref<PointClass>& ensure(Ref<PointClass>& corner) {
    if (!corner) {
        corner = makeRef<PointClass>();
    }
    return corner;
}

}  // namespace

const Ref<PointClass>& RectangleClass::TopLeft() {
    return ensure(m_topLeft);
}

const Ref<PointClass>& RectangleClass::BotRight() {
    return ensure(m_botRight);
}

void RectangleClass::letTopLeft(const PointClass& point) {
    const float px = point.x;  // read first: `point` may be this very corner
    const float py = point.y;
    TopLeft()->Init(px, py);
}

void RectangleClass::letBotRight(const PointClass& point) {
    const float px = point.x;
    const float py = point.y;
    BotRight()->Init(px, py);
}

void RectangleClass::Init(float x1, float y1, float x2, float y2) {
    // Each accessor call may create its corner on first use, so Init also works on a rectangle
    // whose corners were never read.
    TopLeft()->x = x1;
    TopLeft()->y = y1;
    BotRight()->x = x2;
    BotRight()->y = y2;
}

Bounds RectangleClass::bounds() const noexcept {
    Bounds box;
    if (m_topLeft) {
        box.x1 = m_topLeft->x;
        box.y1 = m_topLeft->y;
    }
    if (m_botRight) {
        box.x2 = m_botRight->x;
        box.y2 = m_botRight->y;
    }
    return box;
}

bool RectangleClass::contains(const PointClass& point) const noexcept {
    return drawonme::contains(bounds(), point.x, point.y);
}

bool RectangleClass::Intersects(const RectangleClass& AABB) const noexcept {
    return intersects(bounds(), AABB.bounds());
}

}  // namespace drawonme
