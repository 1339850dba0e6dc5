#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace drawonme {

// An array of n default-initialised elements: for the trivial types used in pools and arenas,
// memory left as it is until written. The same as std::make_unique_for_overwrite<T[]>, which
// not every standard library this builds with has yet.
template <class T>
[[nodiscard]] std::unique_ptr<T[]> makeUninitialisedArray(std::size_t n) {
    static_assert(std::is_trivially_default_constructible_v<T>);
    return std::unique_ptr<T[]>(new T[n]);
}

}  // namespace drawonme
