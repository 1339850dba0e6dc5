#pragma once

#include <cstring>
#include <type_traits>

namespace drawonme {

// The object representation of `from` read as a To: std::bit_cast, which not every standard
// library the tests build with has yet.
template <class To, class From>
[[nodiscard]] To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace drawonme
