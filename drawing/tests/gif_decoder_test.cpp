// The tests' GIF decoder on what the encoder never writes: frames with a transparent colour, and
// each way a frame is disposed of before the next. The GIF is written here with giflib itself.

#include "drawing/testing/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace drawonme {
namespace {

constexpr std::uint32_t kNone = 0;  // a pixel no frame has covered
constexpr std::uint32_t kBlack = 0xFF000000U;
constexpr std::uint32_t kWhite = 0xFFFFFFFFU;
constexpr std::uint32_t kRed = 0xFFFF0000U;
constexpr std::uint32_t kBlue = 0xFF0000FFU;

struct FrameToWrite {
    int left;
    int top;
    int width;
    int height;
    std::vector<GifPixelType> indices;  // into black, white, red, blue
    int disposal;
    int transparent;
};

int append(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

std::vector<std::uint8_t> gifOf(int width, int height, const std::vector<FrameToWrite>& frames) {
    std::array<GifColorType, 4> colours = {{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}}};
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(4, colours.data()), GifFreeMapObject);
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, append, &error);
    EXPECT_NE(gif, nullptr);
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, map.get()), GIF_OK);
    for (const FrameToWrite& frame : frames) {
        const GraphicsControlBlock control{frame.disposal, false, 1, frame.transparent};
        std::array<GifByteType, 4> extension{};
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension.data()));
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension.data()), GIF_OK);
        EXPECT_EQ(
            EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr),
            GIF_OK);
        std::vector<GifPixelType> indices = frame.indices;
        EXPECT_EQ(EGifPutLine(gif, indices.data(), static_cast<int>(indices.size())), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return bytes;
}

// A 4 x 3 screen: a white frame; a red square over it, one pixel transparent, cleared after;
// a blue pixel, undone after; a red pixel on what is left.
TEST(GifDecoder, ComposesFramesWithTransparencyAndEachDisposal) {
    const std::vector<std::uint8_t> gif = gifOf(
        4, 3,
        {
            {0, 0, 4, 3, std::vector<GifPixelType>(12, 1), DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR},
            {1, 1, 2, 2, {2, 0, 2, 2}, DISPOSE_BACKGROUND, 0},
            {0, 0, 1, 1, {3}, DISPOSE_PREVIOUS, NO_TRANSPARENT_COLOR},
            {3, 2, 1, 1, {2}, DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR},
        });
    const std::vector<std::vector<std::uint32_t>> screens = {
        {kWhite, kWhite, kWhite, kWhite,  //
         kWhite, kWhite, kWhite, kWhite,  //
         kWhite, kWhite, kWhite, kWhite},
        {kWhite, kWhite, kWhite, kWhite,  //
         kWhite, kRed, kWhite, kWhite,    // the transparent pixel shows the white below
         kWhite, kRed, kRed, kWhite},
        {kBlue, kWhite, kWhite, kWhite,  // the square was cleared to the background
         kWhite, kNone, kNone, kWhite,   //
         kWhite, kNone, kNone, kWhite},
        {kWhite, kWhite, kWhite, kWhite,  // the blue pixel was undone
         kWhite, kNone, kNone, kWhite,    //
         kWhite, kNone, kNone, kRed},
    };
    const DecodedGif decoded = decodeGif(gif);
    EXPECT_EQ(decoded.palette, (std::vector<std::uint32_t>{kBlack, kWhite, kRed, kBlue}));
    ASSERT_EQ(decoded.frames.size(), screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(decoded.frames[i].screen, screens[i]);
    }
}

}  // namespace
}  // namespace drawonme
