#pragma once

// The four quarters of a split node, in the order the tree keeps, visits and draws them
// (north is the smaller y), and the path of quarters that names a node within its tree.

#include <cstdint>
#include <string_view>
#include <vector>

namespace drawonme {

enum class Quarter : std::uint8_t { NorthWest, NorthEast, SouthWest, SouthEast };

// The quarters taken from the root down to a node: empty for the root, and as long as the
// node's depth.
using NodePath = std::vector<Quarter>;

// The quarter's name in words: "north-west", "north-east", "south-west", "south-east".
[[nodiscard]] constexpr std::string_view quarterName(Quarter quarter) noexcept {
    switch (quarter) {
        case Quarter::NorthWest:
            return "north-west";
        case Quarter::NorthEast:
            return "north-east";
        case Quarter::SouthWest:
            return "south-west";
        case Quarter::SouthEast:
            break;
    }
    return "south-east";
}

}  // namespace drawonme
