#pragma once

// The raster surface's picture as PNG bytes, through libpng. Writing the bytes anywhere is
// the caller's business.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/raster_surface.h"

namespace drawonme {

// libpng refused to encode (or, in the tests' decoder, to decode); the message says what it found.
class PngError : public std::runtime_error {
  public:
    explicit PngError(const std::string& message) : std::runtime_error(message) {}
};

// An 8-bit RGB PNG of the surface's pixels (the alpha byte, always opaque, is left out).
// Throws PngError when libpng fails.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const RasterSurface& surface);

}  // namespace drawonme
