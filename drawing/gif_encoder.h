#pragma once

// Animated GIFs of the raster surface's pictures, through giflib. Writing the bytes anywhere is
// the caller's business.
//
// The encoder keeps the file small the way the pictures allow: they have only a few colours,
// so one global palette holds them all and a pixel is a few bits; and a frame usually differs
// from the one before in a small part, so each frame after the first is stored as the smallest
// rectangle holding every pixel that changed, drawn over the frame before. The animation loops
// forever.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/raster_surface.h"

namespace drawonme {

// giflib refused to encode (or, in the tests' decoder, to decode), or a picture cannot be stored
// exactly; the message says what was found.
class GifError : public std::runtime_error {
  public:
    explicit GifError(const std::string& message) : std::runtime_error(message) {}
};

class GifEncoder {
  public:
    // The longest delay a frame can have, in centiseconds.
    static constexpr int kMaxDelay = 65535;
    static constexpr std::size_t kMaxPaletteSize = 256;

    // An animation of `width` x `height` pixels whose pictures use only the colours of
    // `palette`. Throws GifError for a size outside 1 to RasterSurface::kMaxSide, an empty
    // palette or one of more than kMaxPaletteSize colours.
    GifEncoder(int width, int height, std::span<const Colour> palette);
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;
    ~GifEncoder();

    // Adds a frame that shows `pixels` (row-major, in RasterSurface's layout, width x height of
    // them) for `delay` centiseconds. Throws GifError when a pixel's colour is not in the
    // palette (nothing is approximated), when the delay lies outside 0 to kMaxDelay or the
    // pixel count is wrong, and when giflib fails; the encoder is of no further use then.
    void addFrame(std::span<const std::uint32_t> pixels, int delay);
    void addFrame(const RasterSurface& surface, int delay) { addFrame(surface.pixels(), delay); }

    // The whole GIF. Throws GifError when no frame was added or giflib fails. The encoder takes
    // no more frames after.
    [[nodiscard]] std::vector<std::uint8_t> finish();

  private:
    class State;
    std::unique_ptr<State> m_state;
};

}  // namespace drawonme
