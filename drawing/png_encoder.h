#pragma once

// The raster surface's picture as PNG bytes, through libpng. Writing the bytes anywhere is
// the caller's business. The decoder reads any PNG back into the surface's pixel layout.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/raster_surface.h"

namespace drawonme {

// libpng refused to encode or decode; the message says what it found.
class PngError : public std::runtime_error {
  public:
    explicit PngError(const std::string& message) : std::runtime_error(message) {}
};

// An 8-bit RGB PNG of the surface's pixels (the alpha byte, always opaque, is left out).
// Throws PngError when libpng fails.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const RasterSurface& surface);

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
