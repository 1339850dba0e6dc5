// Removal and insertion at an index, sorting, and Clamp.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "itemstack/vbstack.h"

namespace drawonme {

namespace {

// Converts an index and checks it against [0, last]; throws RuntimeError otherwise.
std::size_t checkedIndex(const Variant& Index, std::int64_t last, const char* operation) {
    const std::int32_t i = Index.toLong();
    if (i < 0 || i > last) {
        throw RuntimeError(std::string("Subscript out of range: ") + operation + " at index " +
                           std::to_string(i) + ", valid 0 to " + std::to_string(last));
    }
    return static_cast<std::size_t>(i);
}

// The kinds that can be sorted together: numbers (with Booleans), or strings. Empty sorts
// with either, as 0 among numbers and as "" among strings.
enum class SortFamily { None, Numbers, Strings };

SortFamily sortFamilyOf(const std::vector<Variant>& items) {
    SortFamily family = SortFamily::None;
    for (const Variant& item : items) {
        if (item.isEmpty()) {
            continue;
        }
        const SortFamily own = item.isNumeric()                           ? SortFamily::Numbers
                               : item.kind() == Variant::Kind::String    ? SortFamily::Strings
                                                                          : SortFamily::None;
        if (own == SortFamily::None || (family != SortFamily::None && own != family)) {
            throw RuntimeError("Type mismatch: Sort cannot compare " + item.typeName() +
                               (family == SortFamily::None ? std::string()
                                                           : " with the other items"));
        }
        family = own;
    }
    return family;
}

// A strict weak order for items of one family: the Variant comparison, with NaN placed after
// every number (the comparison alone leaves NaN unordered).
bool sortsBefore(const Variant& a, const Variant& b) {
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        if (std::isnan(x) || std::isnan(y)) {
            return !std::isnan(x) && std::isnan(y);
        }
        return x < y;
    }
    return compare(a, b) < 0;
}

}  // namespace

Variant VBSTack::Remove(const Variant& Index) {
    const std::int64_t items = std::min<std::int64_t>(count, static_cast<std::int64_t>(Items.size()));
    const std::size_t i = checkedIndex(Index, items - 1, "Remove");
    if (count == 1) {
        Free();  // the emptied shape, with its spare slot
    } else {
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
    }
    return {};
}

void VBSTack::Insert(const Variant& item, const Variant& Index) {
    const auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(std::max(count, 0), static_cast<std::int64_t>(Items.size())));
    const std::size_t i = checkedIndex(Index, static_cast<std::int64_t>(n), "Insert");
    if (n == static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw RuntimeError("Overflow: a VBSTack holds at most 2147483647 items");
    }
    Variant copy = item;  // `item` may be a slot of this stack
    Items.reserve(n + 1);  // the only step that can fail, before anything changes
    Items.resize(n);       // drops the spare slot of an emptied stack
    Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(i), std::move(copy));
    m_hasArray = true;
    count = static_cast<std::int32_t>(n) + 1;
}

void VBSTack::Sort() {
    const auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(std::max(count, 0), static_cast<std::int64_t>(Items.size())));
    if (n < 2) {
        return;
    }
    sortFamilyOf(Items);  // throws, before anything moves, when two items cannot be compared
    // Sort an order of indices, then move the items into it: the stack is untouched until
    // the order is complete. A stable sort keeps equal items in place, as an exchange sort
    // that swaps only strictly greater neighbours does.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return sortsBefore(Items[a], Items[b]); });
    std::vector<Variant> sorted;
    sorted.reserve(Items.size());
    for (std::uint32_t k : order) {
        sorted.push_back(std::move(Items[k]));
    }
    for (std::size_t k = n; k < Items.size(); ++k) {
        sorted.push_back(std::move(Items[k]));  // slots beyond count, if count was written
    }
    Items.swap(sorted);
}

float VBSTack::Clamp(float value, float lower, float upper) noexcept {
    const float m = value >= lower ? value : lower;
    return m > upper ? upper : m;
}

}  // namespace drawonme
