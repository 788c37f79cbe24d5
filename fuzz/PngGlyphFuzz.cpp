#include "Error.h"
#include "PngGlyphReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

[[noreturn]] void Crash(const char* what, const tessograph::PixelBounds& crop)
{
    std::fprintf(stderr, "%s (crop %d x %d)\n", what, crop.MaxWidth, crop.MaxHeight);
    std::abort();
}

// A decode that keeps part of the glyph must agree with the whole decode: the same error or
// the same header size, and pixels and alpha that are the whole glyph's top-left corner.
void CheckCrop(std::span<const std::uint8_t> bytes, const tessograph::PixelBounds& crop,
    const std::optional<tessograph::Glyph>& whole, const std::string& error)
{
    try {
        const tessograph::Glyph kept = tessograph::DecodePngGlyph(bytes, crop);
        if (!whole)
            Crash("a crop accepted a file the whole decode refused", crop);
        if (kept.Width != whole->Width || kept.Height != whole->Height)
            Crash("a crop changed the header's size", crop);
        const std::int32_t width = std::clamp(crop.MaxWidth, 0, kept.Width);
        const std::int32_t height = std::clamp(crop.MaxHeight, 0, kept.Height);
        if (kept.Pixels.Width() != width || kept.Pixels.Height() != height)
            Crash("the kept pixels are not the crop", crop);
        // Alpha of no pixels is empty either way.
        if (width > 0 && height > 0) {
            if (kept.Alpha.IsEmpty() != whole->Alpha.IsEmpty())
                Crash("a crop kept or dropped the alpha unlike the whole decode", crop);
            if (!kept.Alpha.IsEmpty()
                && (kept.Alpha.Width() != width || kept.Alpha.Height() != height))
                Crash("the kept alpha is not the crop", crop);
        }
        for (std::int32_t y = 0; y < height; ++y) {
            const auto count = static_cast<std::size_t>(width);
            if (std::memcmp(kept.Pixels.Row(y), whole->Pixels.Row(y),
                    count * tessograph::Bitmap::BytesPerPixel)
                != 0)
                Crash("kept pixels differ from the whole glyph's", crop);
            if (!kept.Alpha.IsEmpty()
                && std::memcmp(kept.Alpha.Row(y), whole->Alpha.Row(y), count) != 0)
                Crash("kept alpha differs from the whole glyph's", crop);
        }
    } catch (const tessograph::Error& cropError) {
        if (whole || error != cropError.what())
            Crash("a crop gave another error than the whole decode", crop);
    }
}

// Rewrites every whole chunk's CRC, so that mutations reach the chunks' contents instead of
// nearly always ending at a CRC error.
std::vector<std::uint8_t> WithRightCrcs(std::span<const std::uint8_t> input)
{
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    std::size_t at = 8;
    while (bytes.size() - std::min(at, bytes.size()) >= 12) {
        const std::uint64_t length = (std::uint64_t { bytes[at] } << 24) | (bytes[at + 1] << 16)
            | (bytes[at + 2] << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            break;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4)));
        std::uint8_t* end = bytes.data() + at + 8 + length;
        end[0] = static_cast<std::uint8_t>(crc >> 24);
        end[1] = static_cast<std::uint8_t>(crc >> 16);
        end[2] = static_cast<std::uint8_t>(crc >> 8);
        end[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
    return bytes;
}

} // namespace

// Any input may be refused with an Error; anything else escaping, a sanitizer report, a glyph
// larger than deflate could pack into the input, alpha of another size than the pixels or a
// crop that disagrees with the whole decode is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> file = WithRightCrcs({ data, size });
    const std::span<const std::uint8_t> bytes(file);
    std::optional<tessograph::Glyph> whole;
    std::string error;
    try {
        whole = tessograph::DecodePngGlyph(bytes, {});
    } catch (const tessograph::Error& wholeError) {
        error = wholeError.what();
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (whole) {
        width = whole->Width;
        height = whole->Height;
        // One bit a pixel at most 1032 to one.
        const std::uint64_t pixels = std::uint64_t { static_cast<std::uint32_t>(width) }
            * static_cast<std::uint32_t>(height);
        if (pixels > 8 * 1032 * std::uint64_t { size }) {
            std::fprintf(stderr, "%d x %d pixels from %zu bytes\n", width, height, size);
            std::abort();
        }
        if (size > 0 && whole->Pixels.IsEmpty())
            std::abort(); // only zero bytes may give an empty glyph
        if (!whole->Alpha.IsEmpty()
            && (whole->Alpha.Width() != width || whole->Alpha.Height() != height))
            std::abort();
    }
    std::vector<tessograph::PixelBounds> crops = { { 0, 0 }, { 1, 1 }, { width / 2, height / 2 },
        { width - 1, height }, { width, height - 1 } };
    if (size >= 2)
        crops.push_back({ data[size - 2] % 24, data[size - 1] % 24 });
    for (const tessograph::PixelBounds& crop : crops)
        CheckCrop(bytes, crop, whole, error);
    return 0;
}
