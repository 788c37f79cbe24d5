#include "Bmp.h"
#include "Error.h"
#include "HeapBound.h"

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

// The part of the picture that the other decodes are checked against, small enough for any
// allocation of the run to stay within the bound.
constexpr std::int32_t ReferenceSide = 2048;

[[noreturn]] void Crash(const char* what, const tessograph::PixelBounds& crop)
{
    std::fprintf(stderr, "%s (crop %d x %d)\n", what, crop.MaxWidth, crop.MaxHeight);
    std::abort();
}

// A decode that keeps part of the picture must agree with the reference: the same error or the
// same header size, and pixels that are the reference's top-left corner, never more than the
// crop.
void CheckCrop(std::span<const std::uint8_t> bytes, const tessograph::PixelBounds& crop,
    const std::optional<tessograph::DecodedPicture>& reference, const std::string& error)
{
    try {
        const tessograph::DecodedPicture kept = tessograph::DecodeBmp(bytes, crop);
        if (!reference)
            Crash("a crop accepted a file the reference decode refused", crop);
        if (kept.Width != reference->Width || kept.Height != reference->Height)
            Crash("a crop changed the header's size", crop);
        const tessograph::Bitmap& pixels = kept.Pixels;
        if (pixels.Width() > std::max(crop.MaxWidth, 0)
            || pixels.Height() > std::max(crop.MaxHeight, 0))
            Crash("more pixels kept than the crop allows", crop);
        if (pixels.Width() != std::clamp(crop.MaxWidth, 0, kept.Width)
            || pixels.Height() != std::clamp(crop.MaxHeight, 0, kept.Height))
            Crash("fewer pixels kept than the crop allows", crop);
        for (std::int32_t y = 0; y < pixels.Height(); ++y) {
            if (std::memcmp(pixels.Row(y), reference->Pixels.Row(y),
                    static_cast<std::size_t>(pixels.Width()) * tessograph::Bitmap::BytesPerPixel)
                != 0)
                Crash("kept pixels differ from the reference's", crop);
        }
    } catch (const tessograph::Error& cropError) {
        if (reference || error != cropError.what())
            Crash("a crop gave another error than the reference decode", crop);
    }
}

} // namespace

// Any input may be rejected with an Error; anything else escaping, a sanitizer report, a
// decode into 64 x 64 holding more heap than the bound, a picture larger than the reader's
// documented bound or a crop that disagrees with the reference decode is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    {
        const fuzzing::HeapPeak heap;
        try {
            tessograph::DecodeBmp(bytes, { 64, 64 });
        } catch (const tessograph::Error&) { }
        heap.CheckTheBound("decoding into 64 x 64");
    }
    std::optional<tessograph::DecodedPicture> reference;
    std::string error;
    try {
        reference = tessograph::DecodeBmp(bytes, { ReferenceSide, ReferenceSide });
    } catch (const tessograph::Error& referenceError) {
        error = referenceError.what();
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (reference) {
        // RLE allows 256 pixels per byte plus 64 Ki; uncompressed data far fewer.
        const std::uint64_t claimed = std::uint64_t { static_cast<std::uint32_t>(reference->Width) }
            * static_cast<std::uint32_t>(reference->Height);
        if (claimed > 256 * std::uint64_t { size } + 65536) {
            std::fprintf(stderr, "%d x %d pixels from %zu bytes\n", reference->Width,
                reference->Height, size);
            std::abort();
        }
        if (size > 0 && reference->Pixels.IsEmpty())
            std::abort(); // only zero bytes may give an empty picture
        width = reference->Pixels.Width();
        height = reference->Pixels.Height();
    }
    // Crops on every side of the kept picture's edges, and one that the input steers.
    std::vector<tessograph::PixelBounds> crops = { { 0, 0 }, { 1, 1 }, { width / 2, height / 2 },
        { width - 1, height }, { width, height - 1 }, { width + 1, 0 } };
    if (size >= 2)
        crops.push_back({ data[size - 2] % 24, data[size - 1] % 24 });
    for (const tessograph::PixelBounds& crop : crops)
        CheckCrop(bytes, crop, reference, error);
    return 0;
}
