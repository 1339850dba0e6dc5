#pragma once

// Reading a PNG back into the raster surface's pixel layout, through libpng: for the tests, which
// compare what was written with what was drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/png_encoder.h"

namespace drawonme {

struct DecodedPng {
    int width = 0;
    int height = 0;
    // Row-major, 0xAARRGGBB as in RasterSurface::pixels().
    std::vector<std::uint32_t> pixels;
};

// Any PNG libpng reads, converted to 8-bit RGBA. Throws PngError for data that is not a
// PNG, is damaged, or has a side longer than RasterSurface::kMaxSide.
[[nodiscard]] DecodedPng decodePng(std::span<const std::uint8_t> png);

}  // namespace drawonme
