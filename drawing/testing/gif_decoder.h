#pragma once

// Reading a GIF back as the pictures a viewer shows, one per frame, through giflib: for the
// tests, which compare what was written with what was drawn.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/gif_encoder.h"

namespace drawonme {

struct DecodedGif {
    int width = 0;
    int height = 0;
    // How often the animation repeats after the first showing: 0 for ever, nullopt when the
    // file says nothing (it plays once).
    std::optional<int> loopCount;
    // The palette entries of the file's global colour map, 0xAARRGGBB and opaque.
    std::vector<std::uint32_t> palette;

    struct Frame {
        // Where the frame's image lies on the screen.
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int delay = 0;  // centiseconds
        // The whole screen once the frame is drawn, row-major, 0xAARRGGBB as in
        // RasterSurface::pixels(); a pixel no frame has covered yet is 0 (transparent).
        std::vector<std::uint32_t> screen;
    };
    std::vector<Frame> frames;
};

// Any GIF giflib reads, each frame composed over the ones before as a viewer shows it (its
// transparent colour and disposal method honoured). Throws GifError for data that is not a
// GIF, is damaged, or has a side longer than RasterSurface::kMaxSide.
[[nodiscard]] DecodedGif decodeGif(std::span<const std::uint8_t> gif);

}  // namespace drawonme
