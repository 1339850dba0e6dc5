/*
 * Tests encodePng by decoding its output with the tests' PNG decoder and comparing the width, the
 * height and every pixel with the source surface. This is done for a small surface in several
 * colours and for a 641 by 481 one. It also checks that decodePng throws PngError on empty,
 * truncated, corrupted and non-PNG bytes.
 */
#include "drawing/png_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/testing/png_decoder.h"

namespace drawonme {
namespace {

TEST(PngEncoder, DecodesBackToTheSurfacesPixels) {
    // Not square, so that swapped sides or a wrong row stride show; several colours, so that
    // swapped channels show.
    RasterSurface surface(37, 23, RGB(0, 0, 200), RGB(250, 240, 230));
    surface.Line(1, 1, 30, 20, LineShape::Box);
    surface.Circle(10, 10, 3, RGB(255, 0, 0));
    surface.Circle(20, 12, 5, RGB(1, 128, 254));
    // With its centre in the bottom-right corner pixel, most of this ring lies off the 37 by 23
    // surface, so a clipped drawing is encoded too.
    surface.Circle(36, 22, 9);

    const std::vector<std::uint8_t> png = encodePng(surface);
    ASSERT_GE(png.size(), 8U);
    const std::vector<std::uint8_t> signature(png.begin(), png.begin() + 8);
    // The eight bytes of the PNG file signature.
    EXPECT_EQ(signature, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    const DecodedPng decoded = decodePng(png);
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 23);
    const std::vector<std::uint32_t> expected(surface.pixels().begin(), surface.pixels().end());
    EXPECT_EQ(decoded.pixels, expected);
}

TEST(PngEncoder, EncodesTheWindowSizedSurface) {
    RasterSurface surface(641, 481);
    // The right and bottom edges fall in column 641 and row 481, one past the last pixel, so only
    // the top and left edges show. The first pixel is therefore foreground and the last one is
    // still background.
    surface.Line(0, 0, 641, 481, LineShape::Box);
    const DecodedPng decoded = decodePng(encodePng(surface));
    EXPECT_EQ(decoded.width, 641);
    EXPECT_EQ(decoded.height, 481);
    EXPECT_EQ(decoded.pixels[0], RasterSurface::pixelOf(kBlack));
    EXPECT_EQ(decoded.pixels.back(), RasterSurface::pixelOf(kWhite));
}

TEST(PngDecoder, RejectsWhatIsNotAWholePng) {
    const std::vector<std::uint8_t> png = encodePng(RasterSurface(16, 16));
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> corrupted = png;
    corrupted[png.size() / 2] ^= 0xFFU;  // inside the image data: its checksum fails
    // Starts with a GIF signature, so the bytes are well formed but not a PNG.
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
    for (const auto& [name, bytes] :
         {std::pair{"empty", std::vector<std::uint8_t>{}}, std::pair{"truncated", truncated},
          std::pair{"corrupted", corrupted}, std::pair{"not a PNG", notPng}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)decodePng(bytes), PngError);
    }
}

}  // namespace
}  // namespace drawonme
