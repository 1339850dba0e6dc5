#include "drawing/png_encoder.h"

#include <png.h>

#include <cstddef>

namespace drawonme {

namespace {

// libpng's simplified API reports through the image's message rather than longjmp, so no
// C++ frame is ever skipped.
[[noreturn]] void fail(png_image& image, const char* what) {
    const std::string message = std::string(what) + ": " + image.message;
    png_image_free(&image);
    throw PngError(message);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RasterSurface& surface) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width());
    image.height = static_cast<png_uint_32>(surface.height());
    image.format = PNG_FORMAT_RGB;

    // Channel by channel, so the byte order of the pixels in memory does not matter.
    const std::span<const std::uint32_t> pixels = surface.pixels();
    std::vector<std::uint8_t> rgb(pixels.size() * 3);
    std::size_t next = 0;
    for (const std::uint32_t pixel : pixels) {
        rgb[next++] = static_cast<std::uint8_t>(pixel >> 16);
        rgb[next++] = static_cast<std::uint8_t>(pixel >> 8);
        rgb[next++] = static_cast<std::uint8_t>(pixel);
    }

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
        fail(image, "Could not encode the picture as PNG");
    }
    png.resize(size);
    return png;
}

}  // namespace drawonme
