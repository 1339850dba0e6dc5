// Removal and insertion at an index, sorting, and Clamp.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "itemstack/vbstack.h"

namespace drawonme {

namespace {

// Converts an index and checks it against [0, last]; throws RuntimeError otherwise.
std::size_t checkedIndex(const Variant& index, std::int64_t last, const char* operation) {
    const std::int32_t i = index.toLong();
    if (i < 0 || i > last) {
        throw RuntimeError(std::string("Subscript out of range: ") + operation + " at index " +
                           std::to_string(i) +
                           (last < 0 ? std::string(" of an empty VBSTack")
                                     : ", valid 0 to " + std::to_string(last)));
    }
    return static_cast<std::size_t>(i);
}

// The kinds that sort together: numbers (Booleans among them, True being -1), or strings.
// Empty sorts with either, as 0 among numbers and as "" among strings. An object, or a
// number beside a string, cannot be compared.
enum class SortFamily { Numbers, Strings };

SortFamily sortFamilyOf(std::span<const Variant> items) {
    std::optional<SortFamily> family;
    for (const Variant& item : items) {
        if (item.isEmpty()) {
            continue;
        }
        std::optional<SortFamily> own;
        if (item.kind() == Variant::Kind::String) {
            own = SortFamily::Strings;
        } else if (item.isNumeric()) {
            own = SortFamily::Numbers;
        }
        if (!own) {
            throw RuntimeError("Type mismatch: Sort cannot compare " + item.typeName());
        }
        if (family && *family != *own) {
            throw RuntimeError(std::string("Type mismatch: Sort cannot compare ") +
                               (*own == SortFamily::Strings ? "a String with a number"
                                                            : "a number with a String"));
        }
        family = own;
    }
    return family.value_or(SortFamily::Numbers);
}

// The order in which the items go, as a list of their positions. Each item is keyed once
// and ties are broken by position, which makes the order stable: equal items keep their
// order, exactly as in an exchange sort that swaps only strictly greater neighbours. NaN
// compares with nothing, so it has no place in that order; NaNs go after every number.
template <class Key, class MakeKey>
std::vector<std::uint32_t> sortedOrder(std::span<const Variant> items, MakeKey makeKey) {
    std::vector<std::pair<Key, std::uint32_t>> keyed;
    keyed.reserve(items.size());
    for (std::uint32_t k = 0; k < items.size(); ++k) {
        keyed.emplace_back(makeKey(items[k]), k);
    }
    auto ordered = keyed.end();
    if constexpr (std::is_floating_point_v<Key>) {
        ordered = std::stable_partition(keyed.begin(), keyed.end(),
                                        [](const auto& entry) { return !std::isnan(entry.first); });
    }
    std::sort(keyed.begin(), ordered, [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    std::vector<std::uint32_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) {
        order.push_back(entry.second);
    }
    return order;
}

}  // namespace

Variant VBSTack::Remove(const Variant& Index) {
    const auto items = static_cast<std::int64_t>(itemsHeld());
    const std::size_t i = checkedIndex(Index, items - 1, "Remove");
    if (count == 1) {
        Free();  // the emptied shape, with its spare slot
    } else {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
    }
    return {};
}

void VBSTack::Insert(const Variant& item, const Variant& Index) {
    const std::size_t n = itemsHeld();
    const std::size_t i = checkedIndex(Index, static_cast<std::int64_t>(n), "Insert");
    requireRoomFor(n + 1);
    Variant copy = item;  // `item` may be a slot of this stack
    reserveFor(n + 1);    // the only step that can fail, before anything changes
    m_items.resize(n);    // drops the spare slot of an emptied stack
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i), std::move(copy));
    m_hasArray = true;
    count = static_cast<std::int32_t>(n) + 1;
}

void VBSTack::Sort() {
    const std::size_t n = itemsHeld();
    if (n < 2) {
        return;
    }
    const std::span<const Variant> items(m_items.data(), n);
    // Everything that can fail happens before the first item moves: the kinds are checked
    // and the order is worked out aside, so a failed Sort leaves the stack as it was.
    const std::vector<std::uint32_t> order =
        sortFamilyOf(items) == SortFamily::Numbers
            ? sortedOrder<double>(items, [](const Variant& item) { return item.toDouble(); })
            : sortedOrder<std::string_view>(items, [](const Variant& item) { return item.text(); });
    std::vector<Variant> sorted;
    sorted.reserve(m_items.size());
    for (std::uint32_t k : order) {
        sorted.push_back(std::move(m_items[k]));
    }
    for (std::size_t k = n; k < m_items.size(); ++k) {
        sorted.push_back(std::move(m_items[k]));  // slots beyond count, if count was written
    }
    m_items.swap(sorted);
}

float VBSTack::Clamp(float value, float lower, float upper) noexcept {
    const float m = value >= lower ? value : lower;
    return m > upper ? upper : m;
}

}  // namespace drawonme
