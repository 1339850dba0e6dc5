/*
 * Decodes a PNG held in memory through libpng's simplified API into 8-bit RGBA bytes, then packs
 * each pixel into one 0xAARRGGBB word.
 */
#include "drawing/testing/png_decoder.h"

#include <png.h>

#include <cstddef>
#include <memory>
#include <string>

namespace drawonme {

DecodedPng decodePng(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified API reports through the image's message rather than longjmp; whatever
    // it holds is freed on every way out (freeing twice is harmless).
    const std::unique_ptr<png_image, void (*)(png_image*)> freed(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        throw PngError(std::string("Could not read the PNG header: ") + image.message);
    }
    // Checked after the header and before the pixel buffer is allocated, so an oversized image
    // never gets a buffer for its pixels.
    if (image.width > RasterSurface::kMaxSide || image.height > RasterSurface::kMaxSide) {
        throw PngError("The PNG's size " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " exceeds the largest surface");
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed one after another, the layout PNG_IMAGE_SIZE sized the
    // buffer for.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        throw PngError(std::string("Could not decode the PNG: ") + image.message);
    }

    DecodedPng decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
        const std::uint8_t* channel = &rgba[i * 4];
        // Example: bytes R 10, G 20, B 30, A 255 give 0xFF0A141E.
        decoded.pixels[i] = static_cast<std::uint32_t>(channel[3]) << 24 |
                            static_cast<std::uint32_t>(channel[0]) << 16 |
                            static_cast<std::uint32_t>(channel[1]) << 8 | channel[2];
    }
    return decoded;
}

}  // namespace drawonme
