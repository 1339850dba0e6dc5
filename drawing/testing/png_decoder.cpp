#include "drawing/testing/png_decoder.h"

#include <png.h>

#include <cstddef>
#include <string>

namespace drawonme {

namespace {

// libpng's simplified API reports through the image's message rather than longjmp.
[[noreturn]] void fail(png_image& image, const char* what) {
    const std::string message = std::string(what) + ": " + image.message;
    png_image_free(&image);
    throw PngError(message);
}

}  // namespace

DecodedPng decodePng(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        fail(image, "Could not read the PNG header");
    }
    if (image.width > RasterSurface::kMaxSide || image.height > RasterSurface::kMaxSide) {
        const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
        png_image_free(&image);
        throw PngError("The PNG's size " + size + " exceeds the largest surface");
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        fail(image, "Could not decode the PNG");
    }

    DecodedPng decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
        const std::uint8_t* channel = &rgba[i * 4];
        decoded.pixels[i] = static_cast<std::uint32_t>(channel[3]) << 24 |
                            static_cast<std::uint32_t>(channel[0]) << 16 |
                            static_cast<std::uint32_t>(channel[1]) << 8 | channel[2];
    }
    return decoded;
}

}  // namespace drawonme
