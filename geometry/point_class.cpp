#include "geometry/point_class.h"

#include <algorithm>
#include <cctype>

#include "itemstack/variant.h"

namespace drawonme {

namespace {

// Member names are matched without regard to letter case, as late-bound names are.
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char l, unsigned char r) { return std::tolower(l) == std::tolower(r); });
}

}  // namespace

Variant PointClass::member(std::string_view name) const {
    if (sameName(name, "x")) {
        return Variant(x);
    }
    if (sameName(name, "y")) {
        return Variant(y);
    }
    return Object::member(name);
}

}  // namespace drawonme
