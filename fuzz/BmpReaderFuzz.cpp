#include "Bmp.h"
#include "Error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

// Any input may be rejected with an Error; anything else escaping, a sanitizer report, or a
// picture larger than the reader's documented bound is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const tessograph::Bitmap picture = tessograph::DecodeBmp(std::span(data, size));
        // RLE allows 256 pixels per byte plus 64 Ki; uncompressed data far fewer.
        const std::uint64_t pixels = std::uint64_t { static_cast<std::uint32_t>(picture.Width()) }
            * static_cast<std::uint32_t>(picture.Height());
        if (pixels > 256 * std::uint64_t { size } + 65536) {
            std::fprintf(
                stderr, "%d x %d pixels from %zu bytes\n", picture.Width(), picture.Height(), size);
            std::abort();
        }
        if (size > 0 && picture.IsEmpty())
            std::abort(); // only zero bytes may give an empty picture
    } catch (const tessograph::Error&) { }
    return 0;
}
