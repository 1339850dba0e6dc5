// Fuzzes the shortest text of Singles and Doubles. The input is read in 8-byte pieces in the
// machine's byte order (the last piece padded with zeros): each piece is a Double, and its two
// halves are Singles. The text of every value must be, character for character, what
// std::to_chars writes, must fit in kLongestNumberText characters, and must read back through
// strtof or strtod to the same value (a NaN to a NaN of the same sign).

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "support/number_text.h"

namespace drawonme {

namespace fuzz {
const char* const kTargetName = "number_text_fuzzer";
}

namespace {

using fuzz::check;

template <class Float>
Float readBack(const std::string& text) {
    if constexpr (sizeof(Float) == 4) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

template <class Float>
void checkValue(Float value) {
    // Exactly kLongestNumberText characters, so that the address sanitizer sees a longer text.
    std::array<char, kLongestNumberText> ours{};
    const std::string text(ours.data(), writeShortest(ours.data(), value));

    std::array<char, 64> theirs{};
    const std::string expected(
        theirs.data(), std::to_chars(theirs.data(), theirs.data() + theirs.size(), value).ptr);
    check(text == expected, "differs from std::to_chars:", text + " instead of " + expected);

    const Float back = readBack<Float>(text);
    if (std::isnan(value)) {
        check(std::isnan(back) && std::signbit(back) == std::signbit(value),
              "a NaN does not read back as a NaN of its sign:", text);
    } else {
        check(std::memcmp(&back, &value, sizeof value) == 0, "does not read back:", text);
    }
}

}  // namespace

}  // namespace drawonme

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += 8) {
        std::array<std::uint8_t, 8> piece{};
        std::memcpy(piece.data(), data + offset, std::min<std::size_t>(8, size - offset));
        double wide = 0;
        std::array<float, 2> narrow{};
        std::memcpy(&wide, piece.data(), sizeof wide);
        std::memcpy(narrow.data(), piece.data(), sizeof narrow);
        drawonme::checkValue(wide);
        drawonme::checkValue(narrow[0]);
        drawonme::checkValue(narrow[1]);
    }
    return 0;
}
