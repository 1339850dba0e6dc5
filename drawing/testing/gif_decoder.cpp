/*
 * Decodes a GIF held in memory with giflib and replays its frames onto one screen buffer as a
 * viewer composes them, keeping a copy of the whole screen after each frame. giflib pulls bytes
 * through readFromSource from a Source cursor over the span, and DGifSlurp then loads every frame.
 * The loop applies each frame's transparent index and disposal mode before the next frame draws.
 * The loop count comes from the first frame's blocks that hold a NETSCAPE2.0 extension, else from
 * the file's own extension blocks.
 */
#include "drawing/testing/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace drawonme {

namespace {

// GifErrorString gives null for a code it does not know, and the message then carries the bare
// number.
std::string errorText(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "giflib error " + std::to_string(code);
}

struct DecoderCloser {
    void operator()(GifFileType* gif) const noexcept {
        int error = 0;
        // The close error is ignored; this deleter runs on every way out of decodeGif, each throw
        // included.
        DGifCloseFile(gif, &error);
    }
};

struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t next = 0;
};

int readFromSource(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    // Gives fewer bytes than asked near the end of the data, and 0 once every byte has been read.
    const std::size_t count =
        std::min(static_cast<std::size_t>(length), source->bytes.size() - source->next);
    std::copy_n(source->bytes.begin() + static_cast<std::ptrdiff_t>(source->next), count, out);
    source->next += count;
    return static_cast<int>(count);
}

std::uint32_t opaquePixel(const GifColorType& colour) {
    return 0xFF000000U | static_cast<std::uint32_t>(colour.Red) << 16 |
           static_cast<std::uint32_t>(colour.Green) << 8 | colour.Blue;
}

// The repeat count of a NETSCAPE2.0 application extension among the blocks, if there is one.
std::optional<int> loopCountIn(const ExtensionBlock* blocks, int count) {
    // The repeat count lies in the sub-block after the application block, so each block is paired
    // with the next one. Example: data bytes 1, 16, 0 give 16, and 1, 0, 1 give 256.
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& application = blocks[i];
        const ExtensionBlock& data = blocks[i + 1];
        if (application.Function == APPLICATION_EXT_FUNC_CODE && application.ByteCount == 11 &&
            std::memcmp(application.Bytes, "NETSCAPE2.0", 11) == 0 &&
            data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount >= 3 && data.Bytes[0] == 1) {
            return data.Bytes[1] | data.Bytes[2] << 8;
        }
    }
    return std::nullopt;
}

}  // namespace

DecodedGif decodeGif(std::span<const std::uint8_t> gif) {
    Source source{gif};
    int error = 0;
    const std::unique_ptr<GifFileType, DecoderCloser> file(
        DGifOpen(&source, readFromSource, &error));
    if (!file) {
        throw GifError("Could not read the GIF header: " + errorText(error));
    }
    // Checked before DGifSlurp, so an oversized screen is refused before any frame is decoded.
    if (file->SWidth < 1 || file->SHeight < 1 || file->SWidth > RasterSurface::kMaxSide ||
        file->SHeight > RasterSurface::kMaxSide) {
        throw GifError("The GIF's size " + std::to_string(file->SWidth) + " x " +
                       std::to_string(file->SHeight) + " is outside what a surface can be");
    }
    if (DGifSlurp(file.get()) != GIF_OK) {
        throw GifError("Could not decode the GIF: " + errorText(file->Error));
    }

    DecodedGif decoded;
    decoded.width = file->SWidth;
    decoded.height = file->SHeight;
    if (file->SColorMap != nullptr) {
        for (int i = 0; i < file->SColorMap->ColorCount; ++i) {
            decoded.palette.push_back(opaquePixel(file->SColorMap->Colors[i]));
        }
    }
    const auto width = static_cast<std::size_t>(decoded.width);
    // Every pixel starts as 0, fully transparent, until a frame covers it.
    std::vector<std::uint32_t> screen(width * static_cast<std::size_t>(decoded.height), 0);
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        if (!decoded.loopCount) {
            decoded.loopCount = loopCountIn(image.ExtensionBlocks, image.ExtensionBlockCount);
        }
        // These defaults mean no disposal, no delay and no transparent index. NO_TRANSPARENT_COLOR
        // never equals a raster index, so no pixel is skipped without a control block.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(file.get(), i, &control);  // leaves the defaults when none
        const GifImageDesc& where = image.ImageDesc;
        if (where.Left < 0 || where.Top < 0 || where.Width < 1 || where.Height < 1 ||
            where.Left + where.Width > decoded.width || where.Top + where.Height > decoded.height) {
            throw GifError("Frame " + std::to_string(i) + " of the GIF lies outside its screen");
        }
        // A frame's own colour map takes precedence over the global one.
        const ColorMapObject* map = where.ColorMap != nullptr ? where.ColorMap : file->SColorMap;
        if (map == nullptr) {
            throw GifError("Frame " + std::to_string(i) + " of the GIF has no colours");
        }

        // For DISPOSE_PREVIOUS the screen is copied before the frame draws, so it can be put back
        // once the frame has been recorded.
        const std::vector<std::uint32_t> before =
            control.DisposalMode == DISPOSE_PREVIOUS ? screen : std::vector<std::uint32_t>{};
        for (int row = 0; row < where.Height; ++row) {
            for (int column = 0; column < where.Width; ++column) {
                const int index = image.RasterBits[static_cast<std::size_t>(row) * where.Width +
                                                   static_cast<std::size_t>(column)];
                // A transparent pixel keeps whatever earlier frames left there.
                if (index == control.TransparentColor) {
                    continue;
                }
                if (index >= map->ColorCount) {
                    throw GifError("Frame " + std::to_string(i) +
                                   " of the GIF uses a colour outside its palette");
                }
                screen[static_cast<std::size_t>(where.Top + row) * width +
                       static_cast<std::size_t>(where.Left + column)] =
                    opaquePixel(map->Colors[index]);
            }
        }
        // The screen is copied into the frame before disposal, so each frame holds what is shown
        // while that frame is displayed.
        decoded.frames.push_back(
            {where.Left, where.Top, where.Width, where.Height, control.DelayTime, screen});

        // Restore-to-background clears the frame's rectangle to 0, which is transparent, and not
        // to a palette colour; the next frame draws over it.
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int row = where.Top; row < where.Top + where.Height; ++row) {
                std::fill_n(&screen[static_cast<std::size_t>(row) * width + where.Left],
                            where.Width, 0U);
            }
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            screen = before;
        }
    }
    // With no NETSCAPE2.0 extension anywhere, loopCount stays nullopt.
    if (!decoded.loopCount) {
        decoded.loopCount = loopCountIn(file->ExtensionBlocks, file->ExtensionBlockCount);
    }
    return decoded;
}

}  // namespace drawonme
