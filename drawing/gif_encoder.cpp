#include "drawing/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>

namespace drawonme {

namespace {

// "#rrggbb" of a pixel in RasterSurface's layout.
std::string hexColour(std::uint32_t pixel) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kHex[pixel >> shift & 0xFU];
    }
    return text;
}

std::string errorText(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "giflib error " + std::to_string(code);
}

// Where giflib's output goes. An exception cannot cross giflib's C frames, so one thrown while
// appending is kept here and thrown again once giflib has returned.
struct Sink {
    std::vector<std::uint8_t> bytes;
    std::exception_ptr failure;
};

int appendToSink(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + length);
        return length;
    } catch (...) {
        sink->failure = std::current_exception();
        return 0;
    }
}

struct EncoderCloser {
    void operator()(GifFileType* gif) const noexcept {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const noexcept { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

// A rectangle of pixels: columns [left, right), rows [top, bottom).
struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int width() const noexcept { return right - left; }
    [[nodiscard]] int height() const noexcept { return bottom - top; }
};

// The smallest rectangle holding every pixel that differs between the two pictures, or an empty
// one (width 0) when none does. Whole rows are compared first, as memory, since most of them
// are usually equal.
Rectangle changedRectangle(std::span<const std::uint32_t> before,
                           std::span<const std::uint32_t> after, int width, int height) {
    const auto rowStart = [width](int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    };
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    const auto rowDiffers = [&](int row) {
        return std::memcmp(&before[rowStart(row)], &after[rowStart(row)], rowBytes) != 0;
    };
    Rectangle changed;
    int top = 0;
    while (top < height && !rowDiffers(top)) {
        ++top;
    }
    if (top == height) {
        return changed;
    }
    int bottom = height;
    while (!rowDiffers(bottom - 1)) {
        --bottom;
    }
    int left = width;
    int right = 0;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* const was = &before[rowStart(row)];
        const std::uint32_t* const is = &after[rowStart(row)];
        // Only the columns outside the span found so far can widen it.
        int column = 0;
        while (column < left && was[column] == is[column]) {
            ++column;
        }
        left = std::min(left, column);
        column = width;
        while (column > right && was[column - 1] == is[column - 1]) {
            --column;
        }
        right = std::max(right, column);
    }
    return {left, top, right, bottom};
}

}  // namespace

class GifEncoder::State {
  public:
    State(int width, int height, std::span<const Colour> palette)
        : m_width(width), m_height(height) {
        for (const int side : {width, height}) {
            if (side < 1 || side > RasterSurface::kMaxSide) {
                throw GifError("A GIF's sides must lie between 1 and " +
                               std::to_string(RasterSurface::kMaxSide) + " pixels, not " +
                               std::to_string(width) + " x " + std::to_string(height));
            }
        }
        if (palette.empty() || palette.size() > kMaxPaletteSize) {
            throw GifError("A GIF's palette holds 1 to 256 colours, not " +
                           std::to_string(palette.size()));
        }
        // giflib takes palettes of a power of two entries, at least two: the rest stay black
        // and unused.
        int entries = 2;
        while (static_cast<std::size_t>(entries) < palette.size()) {
            entries *= 2;
        }
        std::vector<GifColorType> colours(static_cast<std::size_t>(entries), GifColorType{0, 0, 0});
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const Colour colour = palette[i];
            colours[i] = {static_cast<GifByteType>(colour & 0xFFU),
                          static_cast<GifByteType>(colour >> 8 & 0xFFU),
                          static_cast<GifByteType>(colour >> 16 & 0xFFU)};
            m_palette.push_back(RasterSurface::pixelOf(colour));
        }
        const ColourMap map(GifMakeMapObject(entries, colours.data()));
        if (!map) {
            throw std::bad_alloc();
        }

        int error = 0;
        m_gif.reset(EGifOpen(&m_sink, appendToSink, &error));
        if (!m_gif) {
            throw GifError("Could not start a GIF: " + errorText(error));
        }
        EGifSetGifVersion(m_gif.get(), true);
        check(EGifPutScreenDesc(m_gif.get(), width, height, 8, 0, map.get()),
              "Could not write the GIF's screen");
        // The application extension that makes viewers loop: "NETSCAPE2.0", then sub-block 1
        // with the repeat count, 0 for ever.
        const std::array<GifByteType, 3> loopForever = {1, 0, 0};
        check(EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE),
              "Could not write the GIF's loop");
        check(EGifPutExtensionBlock(m_gif.get(), 11, "NETSCAPE2.0"),
              "Could not write the GIF's loop");
        check(EGifPutExtensionBlock(m_gif.get(), loopForever.size(), loopForever.data()),
              "Could not write the GIF's loop");
        check(EGifPutExtensionTrailer(m_gif.get()), "Could not write the GIF's loop");
    }

    void addFrame(std::span<const std::uint32_t> pixels, int delay) {
        requireUsable();
        const std::size_t count =
            static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        if (pixels.size() != count) {
            throw GifError("A frame of a " + std::to_string(m_width) + " x " +
                           std::to_string(m_height) + " GIF has " + std::to_string(count) +
                           " pixels, not " + std::to_string(pixels.size()));
        }
        if (delay < 0 || delay > kMaxDelay) {
            throw GifError("A GIF frame's delay lies between 0 and " + std::to_string(kMaxDelay) +
                           " centiseconds, not " + std::to_string(delay));
        }
        Rectangle changed{0, 0, m_width, m_height};
        if (!m_previous.empty()) {
            changed = changedRectangle(m_previous, pixels, m_width, m_height);
            if (changed.width() == 0) {
                changed = {0, 0, 1, 1};  // a GIF frame has at least one pixel
            }
        }
        // Every colour is checked before anything is written, so a picture the palette cannot
        // hold leaves the file as it was.
        indexPixels(pixels, changed);
        writeFrame(changed, delay);
        if (m_previous.empty()) {
            m_previous.assign(pixels.begin(), pixels.end());
        } else {
            for (int row = changed.top; row < changed.bottom; ++row) {
                const std::size_t start = rowStart(row) + static_cast<std::size_t>(changed.left);
                std::copy_n(&pixels[start], changed.width(), &m_previous[start]);
            }
        }
        ++m_frames;
    }

    std::vector<std::uint8_t> finish() {
        requireUsable();
        if (m_frames == 0) {
            throw GifError("A GIF needs at least one frame");
        }
        m_broken = true;  // no more frames
        int error = 0;
        // Writes the trailer and frees the handle, whatever the outcome.
        const int closed = EGifCloseFile(m_gif.release(), &error);
        if (m_sink.failure) {
            std::rethrow_exception(m_sink.failure);
        }
        if (closed != GIF_OK) {
            throw GifError("Could not finish the GIF: " + errorText(error));
        }
        return std::move(m_sink.bytes);
    }

  private:
    [[nodiscard]] std::size_t rowStart(int row) const noexcept {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width);
    }

    void requireUsable() const {
        if (m_broken) {
            throw GifError("The GIF encoder cannot go on after it finished or failed");
        }
    }

    void check(int result, const char* what) {
        if (result == GIF_OK) {
            return;
        }
        m_broken = true;
        if (m_sink.failure) {
            std::rethrow_exception(m_sink.failure);
        }
        throw GifError(std::string(what) + ": " + errorText(m_gif->Error));
    }

    // The palette indices of the rectangle's pixels, row by row, in m_indices.
    void indexPixels(std::span<const std::uint32_t> pixels, const Rectangle& area) {
        m_indices.resize(static_cast<std::size_t>(area.width()) *
                         static_cast<std::size_t>(area.height()));
        // Neighbouring pixels mostly share a colour, so the last one found is tried first.
        std::uint32_t lastPixel = m_palette.front();
        GifPixelType lastIndex = 0;
        std::size_t next = 0;
        for (int row = area.top; row < area.bottom; ++row) {
            const std::uint32_t* const line = &pixels[rowStart(row)];
            for (int column = area.left; column < area.right; ++column) {
                const std::uint32_t pixel = line[column];
                if (pixel != lastPixel) {
                    const auto found = std::find(m_palette.begin(), m_palette.end(), pixel);
                    if (found == m_palette.end()) {
                        throw GifError("The picture has the colour " + hexColour(pixel) + " at (" +
                                       std::to_string(column) + ", " + std::to_string(row) +
                                       "), which is not in the GIF's palette");
                    }
                    lastPixel = pixel;
                    lastIndex = static_cast<GifPixelType>(found - m_palette.begin());
                }
                m_indices[next++] = lastIndex;
            }
        }
    }

    void writeFrame(const Rectangle& area, int delay) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        std::array<GifByteType, 4> extension{};
        const std::size_t length = EGifGCBToExtension(&control, extension.data());
        check(EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension.data()),
              "Could not write a GIF frame's delay");
        check(EGifPutImageDesc(m_gif.get(), area.left, area.top, area.width(), area.height(), false,
                               nullptr),
              "Could not write a GIF frame");
        for (int row = 0; row < area.height(); ++row) {
            check(EGifPutLine(m_gif.get(), &m_indices[static_cast<std::size_t>(row) * area.width()],
                              area.width()),
                  "Could not write a GIF frame");
        }
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_palette;  // the colours as pixel values, by index
    Sink m_sink;                           // outlives m_gif, which writes to it when closed
    std::unique_ptr<GifFileType, EncoderCloser> m_gif;
    std::vector<std::uint32_t> m_previous;  // the last frame's pixels; empty before the first
    std::vector<GifPixelType> m_indices;
    std::size_t m_frames = 0;
    bool m_broken = false;
};

GifEncoder::GifEncoder(int width, int height, std::span<const Colour> palette)
    : m_state(std::make_unique<State>(width, height, palette)) {}

GifEncoder::~GifEncoder() = default;

void GifEncoder::addFrame(std::span<const std::uint32_t> pixels, int delay) {
    m_state->addFrame(pixels, delay);
}

std::vector<std::uint8_t> GifEncoder::finish() {
    return m_state->finish();
}

}  // namespace drawonme
