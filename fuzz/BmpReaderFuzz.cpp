#include "Bmp.h"
#include "Error.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Crash(const char* what, const tessograph::PixelBounds& crop)
{
    std::fprintf(stderr, "%s (crop %d x %d)\n", what, crop.MaxWidth, crop.MaxHeight);
    std::abort();
}

// A decode that keeps part of the picture must agree with the whole decode: the same error or
// the same header size, and pixels that are the whole picture's top-left corner, never more
// than the crop.
void CheckCrop(std::span<const std::uint8_t> bytes, const tessograph::PixelBounds& crop,
    const std::optional<tessograph::Bitmap>& whole, const std::string& error)
{
    try {
        const tessograph::DecodedPicture kept = tessograph::DecodeBmp(bytes, crop);
        if (!whole)
            Crash("a crop accepted a file the whole decode refused", crop);
        if (kept.Width != whole->Width() || kept.Height != whole->Height())
            Crash("a crop changed the header's size", crop);
        const tessograph::Bitmap& pixels = kept.Pixels;
        if (pixels.Width() > std::max(crop.MaxWidth, 0)
            || pixels.Height() > std::max(crop.MaxHeight, 0))
            Crash("more pixels kept than the crop allows", crop);
        if (pixels.Width() != std::clamp(crop.MaxWidth, 0, kept.Width)
            || pixels.Height() != std::clamp(crop.MaxHeight, 0, kept.Height))
            Crash("fewer pixels kept than the crop allows", crop);
        for (std::int32_t y = 0; y < pixels.Height(); ++y) {
            if (std::memcmp(pixels.Row(y), whole->Row(y),
                    static_cast<std::size_t>(pixels.Width()) * tessograph::Bitmap::BytesPerPixel)
                != 0)
                Crash("kept pixels differ from the whole picture's", crop);
        }
    } catch (const tessograph::Error& cropError) {
        if (whole || error != cropError.what())
            Crash("a crop gave another error than the whole decode", crop);
    }
}

} // namespace

// Any input may be rejected with an Error; anything else escaping, a sanitizer report, a
// picture larger than the reader's documented bound or a crop that disagrees with the whole
// decode is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    std::optional<tessograph::Bitmap> whole;
    std::string error;
    try {
        whole = tessograph::DecodeBmp(bytes);
    } catch (const tessograph::Error& wholeError) {
        error = wholeError.what();
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (whole) {
        width = whole->Width();
        height = whole->Height();
        // RLE allows 256 pixels per byte plus 64 Ki; uncompressed data far fewer.
        const std::uint64_t pixels = std::uint64_t { static_cast<std::uint32_t>(width) }
            * static_cast<std::uint32_t>(height);
        if (pixels > 256 * std::uint64_t { size } + 65536) {
            std::fprintf(stderr, "%d x %d pixels from %zu bytes\n", width, height, size);
            std::abort();
        }
        if (size > 0 && whole->IsEmpty())
            std::abort(); // only zero bytes may give an empty picture
    }
    // Crops on every side of the picture's edges, and one that the input steers.
    std::vector<tessograph::PixelBounds> crops = { { 0, 0 }, { 1, 1 }, { width / 2, height / 2 },
        { width - 1, height }, { width, height - 1 }, { width + 1, 0 } };
    if (size >= 2)
        crops.push_back({ data[size - 2] % 24, data[size - 1] % 24 });
    for (const tessograph::PixelBounds& crop : crops)
        CheckCrop(bytes, crop, whole, error);
    return 0;
}
