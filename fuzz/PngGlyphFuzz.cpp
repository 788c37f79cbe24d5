#include "Error.h"
#include "HeapBound.h"
#include "PngChunks.h"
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

namespace {

// The part of the picture that the other decodes are checked against, small enough for any
// allocation of the run to stay within the bound.
constexpr std::int32_t ReferenceSide = 2048;

[[noreturn]] void Crash(const char* what, const tessograph::PixelBounds& crop)
{
    std::fprintf(stderr, "%s (crop %d x %d)\n", what, crop.MaxWidth, crop.MaxHeight);
    std::abort();
}

// A decode that keeps part of the glyph must agree with the reference: the same error or the
// same header size, and pixels and alpha that are the reference's top-left corner.
void CheckCrop(std::span<const std::uint8_t> bytes, const tessograph::PixelBounds& crop,
    const std::optional<tessograph::Glyph>& reference, const std::string& error)
{
    try {
        const tessograph::Glyph kept = tessograph::DecodePngGlyph(bytes, crop);
        if (!reference)
            Crash("a crop accepted a file the reference decode refused", crop);
        if (kept.Width != reference->Width || kept.Height != reference->Height)
            Crash("a crop changed the header's size", crop);
        const std::int32_t width = std::clamp(crop.MaxWidth, 0, kept.Width);
        const std::int32_t height = std::clamp(crop.MaxHeight, 0, kept.Height);
        if (kept.Pixels.Width() != width || kept.Pixels.Height() != height)
            Crash("the kept pixels are not the crop", crop);
        // Alpha of no pixels is empty either way.
        if (width > 0 && height > 0) {
            if (kept.Alpha.IsEmpty() != reference->Alpha.IsEmpty())
                Crash("a crop kept or dropped the alpha unlike the reference decode", crop);
            if (!kept.Alpha.IsEmpty()
                && (kept.Alpha.Width() != width || kept.Alpha.Height() != height))
                Crash("the kept alpha is not the crop", crop);
        }
        for (std::int32_t y = 0; y < height; ++y) {
            const auto count = static_cast<std::size_t>(width);
            if (std::memcmp(kept.Pixels.Row(y), reference->Pixels.Row(y),
                    count * tessograph::Bitmap::BytesPerPixel)
                != 0)
                Crash("kept pixels differ from the reference's", crop);
            if (!kept.Alpha.IsEmpty()
                && std::memcmp(kept.Alpha.Row(y), reference->Alpha.Row(y), count) != 0)
                Crash("kept alpha differs from the reference's", crop);
        }
    } catch (const tessograph::Error& cropError) {
        if (reference || error != cropError.what())
            Crash("a crop gave another error than the reference decode", crop);
    }
}

} // namespace

// Any input may be refused with an Error; anything else escaping, a sanitizer report, a decode
// into 64 x 64 holding more heap than the bound, a glyph larger than deflate could pack into
// the input, alpha of another size than the pixels or a crop that disagrees with the reference
// decode is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> file = fuzzing::WithRightCrcs({ data, size });
    const std::span<const std::uint8_t> bytes(file);
    {
        const fuzzing::HeapPeak heap;
        try {
            tessograph::DecodePngGlyph(bytes, { 64, 64 });
        } catch (const tessograph::Error&) { }
        heap.CheckTheBound("decoding into 64 x 64");
    }
    std::optional<tessograph::Glyph> reference;
    std::string error;
    try {
        reference = tessograph::DecodePngGlyph(bytes, { ReferenceSide, ReferenceSide });
    } catch (const tessograph::Error& referenceError) {
        error = referenceError.what();
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (reference) {
        const tessograph::Bitmap& pixels = reference->Pixels;
        // One bit a pixel at most 1032 to one.
        const std::uint64_t claimed = std::uint64_t { static_cast<std::uint32_t>(reference->Width) }
            * static_cast<std::uint32_t>(reference->Height);
        if (claimed > 8 * 1032 * std::uint64_t { size }) {
            std::fprintf(stderr, "%d x %d pixels from %zu bytes\n", reference->Width,
                reference->Height, size);
            std::abort();
        }
        if (size > 0 && pixels.IsEmpty())
            std::abort(); // only zero bytes may give an empty glyph
        if (!reference->Alpha.IsEmpty()
            && (reference->Alpha.Width() != pixels.Width()
                || reference->Alpha.Height() != pixels.Height()))
            std::abort();
        width = pixels.Width();
        height = pixels.Height();
    }
    std::vector<tessograph::PixelBounds> crops = { { 0, 0 }, { 1, 1 }, { width / 2, height / 2 },
        { width - 1, height }, { width, height - 1 } };
    if (size >= 2)
        crops.push_back({ data[size - 2] % 24, data[size - 1] % 24 });
    for (const tessograph::PixelBounds& crop : crops)
        CheckCrop(bytes, crop, reference, error);
    return 0;
}
