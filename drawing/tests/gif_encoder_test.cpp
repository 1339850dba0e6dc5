/*
 * Tests the GIF encoder by decoding its bytes with the tests' decoder and comparing each decoded
 * screen, stored rectangle and delay with what the surface held when that frame was added. Further
 * cases cover every palette size from 1 to 256, a colour the palette lacks, the sides, palettes,
 * delays and pixel counts the encoder refuses with GifError, and the decoder's refusal of bytes
 * that are not a whole GIF. An encoder takes frames through addFrame, from a surface or from a
 * span of pixel values, and gives its bytes once through finish. The tests expect finish with no
 * frame, and addFrame after finish, to throw.
 */
#include "drawing/gif_encoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/testing/gif_decoder.h"

namespace drawonme {
namespace {

using ::testing::HasSubstr;

// The order matters: the test below expects the decoded palette to begin with these three colours,
// in this order.
const Colour kRed = RGB(255, 0, 0);
const std::vector<Colour> kWindowColours = {kWhite, kBlack, kRed};

// Copies the pixel span into a vector, so the copy keeps this picture after later drawings change
// the surface and compares directly with a decoded screen.
std::vector<std::uint32_t> pixelsOf(const RasterSurface& surface) {
    return {surface.pixels().begin(), surface.pixels().end()};
}

// What decoding the encoder's bytes gives: each frame's screen, where its image lay, its delay.
struct Frame {
    std::vector<std::uint32_t> screen;
    int left;
    int top;
    int width;
    int height;
    int delay;
};

// Keeps the fields that the first test compares, so each one can be checked against its expected
// vector.
std::vector<Frame> framesOf(const DecodedGif& gif) {
    std::vector<Frame> frames;
    for (const DecodedGif::Frame& frame : gif.frames) {
        frames.push_back(
            {frame.screen, frame.left, frame.top, frame.width, frame.height, frame.delay});
    }
    return frames;
}

// Pictures as the window draws them, one after another on one surface: not square, so that
// swapped sides or a wrong row stride show.
TEST(GifEncoder, FramesDecodeToThePicturesWithTheChangedRectanglesAndDelays) {
    RasterSurface surface(61, 43);
    GifEncoder encoder(surface.width(), surface.height(), kWindowColours);
    std::vector<std::vector<std::uint32_t>> pictures;
    // Every drawing lands on the same surface before its frame is added, so each stored rectangle
    // is expected to cover only what changed since the frame before. The trailing comments give
    // the rows and columns each drawing touches.
    const std::vector<std::function<void()>> drawings = {
        [&] { surface.Line(0, 0, 61, 43, LineShape::Box); },    // the whole frame
        [&] { surface.Circle(20, 10, 3); },                     // rows 7-13, cols 17-23
        [&] { surface.Circle(40, 30, 3, kRed); },               // rows 27-33, cols 37-43
        [] {},                                                  // nothing changes
        [&] { surface.Circle(20, 10, 3, kRed); },               // recolours the first
        [&] { surface.Line(60, 42, 60, 42, LineShape::Box); },  // the last pixel alone
        [&] { surface.Cls(); },                                 // all but white ones
    };
    // 0 and 65535 are the two ends of the accepted range: RefusesWhatAGifCannotHold expects -1 and
    // 65536 to throw.
    const std::vector<int> delays = {4, 0, 7, 4, 65535, 1, 250};
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        drawings[i]();
        encoder.addFrame(surface, delays[i]);
        // Copied after addFrame, when the surface holds exactly what this frame should decode to.
        pictures.push_back(pixelsOf(surface));
    }
    const std::vector<std::uint8_t> bytes = encoder.finish();
    // A GIF starts with the six signature bytes "GIF89a" and ends with the trailer byte ';'.
    ASSERT_GE(bytes.size(), 6U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(bytes.back(), ';');

    const DecodedGif gif = decodeGif(bytes);
    EXPECT_EQ(gif.width, 61);
    EXPECT_EQ(gif.height, 43);
    EXPECT_EQ(gif.loopCount, 0) << "loops for ever";
    // GIF colour tables hold a power of two entries, so three colours are padded to four, and only
    // the first three are compared.
    ASSERT_EQ(gif.palette.size(), 4U);
    EXPECT_EQ(
        std::vector(gif.palette.begin(), gif.palette.begin() + 3),
        (std::vector<std::uint32_t>{RasterSurface::pixelOf(kWhite), RasterSurface::pixelOf(kBlack),
                                    RasterSurface::pixelOf(kRed)}));
    const std::vector<Frame> frames = framesOf(gif);
    ASSERT_EQ(frames.size(), pictures.size());
    struct Stored {
        int left, top, width, height;
    };
    // The circle at (20, 10) with radius 3 spans columns 17 to 23 and rows 7 to 13, which gives
    // left 17, top 7 and a 7 by 7 rectangle. Frame 4 recolours that ring and is stored over the
    // same rectangle. The empty drawing still stores a 1 by 1 image at the origin, and Cls is
    // expected to store the whole 61 by 43 surface.
    const std::vector<Stored> stored = {
        {0, 0, 61, 43}, {17, 7, 7, 7},  {37, 27, 7, 7}, {0, 0, 1, 1},
        {17, 7, 7, 7},  {60, 42, 1, 1}, {0, 0, 61, 43},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Compared with == inside EXPECT_TRUE, so a failure reports the frame number without
        // printing both vectors of 2623 pixel values.
        EXPECT_TRUE(frames[i].screen == pictures[i]);
        EXPECT_EQ(frames[i].delay, delays[i]);
        EXPECT_EQ(frames[i].left, stored[i].left);
        EXPECT_EQ(frames[i].top, stored[i].top);
        EXPECT_EQ(frames[i].width, stored[i].width);
        EXPECT_EQ(frames[i].height, stored[i].height);
    }
}

// The code size of the compressed pixels follows the palette's size: every palette size, from
// one colour to the largest, must give back exactly the colours drawn.
TEST(GifEncoder, PalettesOfAnySizeKeepEveryColour) {
    // 3, 5, 17 and 129 are each one past a power of two, so each needs one more bit per palette
    // index than the size listed before it. 256 is the largest palette a GIF can hold.
    for (const int size : {1, 2, 3, 4, 5, 17, 129, 256}) {
        SCOPED_TRACE(size);
        std::vector<Colour> palette;
        for (int i = 0; i < size; ++i) {
            // Red is i and green is 255 - i, so no two of the up to 256 entries are equal.
            palette.push_back(RGB(i, 255 - i, (i * 37) % 256));
        }
        // One circle of each colour on a background of the first, the last ones drawn over the
        // earlier: every colour shows in at least one pixel.
        const int side = 16 * 4 + 1;
        // Foreground and background are both the first colour, so any pixel in another colour
        // comes from a circle.
        RasterSurface surface(side, side, palette.front(), palette.front());
        for (int i = 0; i < size; ++i) {
            // A radius of 0 draws only the centre pixel, placed 4 pixels apart: for example i = 17
            // lands at (5, 5) and i = 255 at (61, 61). The 65-pixel side leaves room for all 16
            // columns and rows of them.
            surface.Circle(static_cast<float>(i % 16 * 4 + 1), static_cast<float>(i / 16 * 4 + 1),
                           0, palette[static_cast<std::size_t>(i)]);
        }
        GifEncoder encoder(side, side, palette);
        encoder.addFrame(surface, 10);
        const DecodedGif gif = decodeGif(encoder.finish());
        ASSERT_EQ(gif.frames.size(), 1U);
        EXPECT_TRUE(gif.frames[0].screen == pixelsOf(surface));
    }
}

TEST(GifEncoder, AColourOutsideThePaletteIsAnErrorNotAnApproximation) {
    RasterSurface surface(30, 20);
    GifEncoder encoder(30, 20, kWindowColours);
    encoder.addFrame(surface, 5);
    // RGB(254, 0, 0) is one step from kRed, so mapping it to the nearest palette colour would
    // silently give red. The test expects an error instead. The first addFrame, made before this
    // drawing, is accepted, so only the second one can throw.
    surface.Circle(10, 8, 2, RGB(254, 0, 0));
    try {
        encoder.addFrame(surface, 5);
        ADD_FAILURE() << "accepted a colour outside the palette";
    } catch (const GifError& error) {
        // The circle's top pixel is the first one met, row by row.
        EXPECT_STREQ(error.what(),
                     "The picture has the colour #fe0000 at (9, 6), which is not in the GIF's "
                     "palette");
    }
}

TEST(GifEncoder, RefusesWhatAGifCannotHold) {
    const std::vector<Colour> tooMany(257, kWhite);
    // 200 values, matching a 20 by 10 encoder, passed to addFrame as a span of pixels. In the
    // cases that use it, only the delay, the length or the order of calls is at fault.
    const std::vector<std::uint32_t> frame(20 * 10, RasterSurface::pixelOf(kWhite));
    struct Case {
        const char* name;
        std::function<void()> attempt;
        const char* message;
    };
    // Each case must throw a GifError whose message contains the given text. The "pixels missing"
    // case passes the first 199 of the 200 values.
    const std::vector<Case> cases = {
        {"no width", [] { GifEncoder(0, 10, kWindowColours); }, "sides must lie between"},
        {"too high", [] { GifEncoder(10, RasterSurface::kMaxSide + 1, kWindowColours); },
         "sides must lie between"},
        {"no colours", [] { GifEncoder(10, 10, {}); }, "palette holds 1 to 256 colours, not 0"},
        {"257 colours", [&] { GifEncoder(10, 10, tooMany); }, "not 257"},
        {"negative delay", [&] { GifEncoder(20, 10, kWindowColours).addFrame(frame, -1); },
         "delay lies between 0 and 65535 centiseconds, not -1"},
        {"delay too long", [&] { GifEncoder(20, 10, kWindowColours).addFrame(frame, 65536); },
         "not 65536"},
        {"pixels missing",
         [&] { GifEncoder(20, 10, kWindowColours).addFrame(std::span(frame).first(199), 1); },
         "has 200 pixels, not 199"},
        {"no frame", [] { (void)GifEncoder(20, 10, kWindowColours).finish(); },
         "needs at least one frame"},
        {"a frame after the end",
         [&] {
             // Finishes an encoder that has one frame, then adds another frame, which must throw.
             GifEncoder encoder(20, 10, kWindowColours);
             encoder.addFrame(frame, 1);
             (void)encoder.finish();
             encoder.addFrame(frame, 1);
         },
         "cannot go on after it finished"},
    };
    // A case that returns normally adds a failure. An exception other than GifError is not caught
    // here and escapes the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.attempt();
            ADD_FAILURE() << "accepted";
        } catch (const GifError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(GifDecoder, RejectsWhatIsNotAWholeGif) {
    RasterSurface surface(16, 16);
    surface.Circle(8, 8, 5);
    GifEncoder encoder(16, 16, kWindowColours);
    encoder.addFrame(surface, 1);
    const std::vector<std::uint8_t> gif = encoder.finish();
    // Cut at half its length, so the file ends inside the image data, before the trailer.
    const std::vector<std::uint8_t> truncated(gif.begin(), gif.begin() + gif.size() / 2);
    // The PNG signature followed by zeros: bytes that are not a GIF from the very first one.
    const std::vector<std::uint8_t> notGif = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                              0,    0,   0,   0,   0,    0,    0,    0};
    for (const auto& [name, bytes] :
         {std::pair{"empty", std::vector<std::uint8_t>{}}, std::pair{"truncated", truncated},
          std::pair{"not a GIF", notGif}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)decodeGif(bytes), GifError);
    }
}

}  // namespace
}  // namespace drawonme
