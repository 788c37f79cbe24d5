#include "Bmp.h"
#include "Error.h"
#include "GlyphPainter.h"
#include "HeapBound.h"
#include "MemoryBytes.h"
#include "PaperFile.h"
#include "PngChunks.h"
#include "PngGlyphReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr tessograph::Pixel Background = tessograph::OpaquePixel(0x20, 0x90, 0xE0);

[[noreturn]] void Crash(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool StartsAsPng(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0;
}

} // namespace

// The paper's reading on bytes, under a page of 64 x 64. Any input may be refused with an
// Error; anything else escaping, a sanitizer report, holding more heap than the bound, a
// picture larger than the page or not what the decoder keeps of it, laid over the background
// by the painter, is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const bool png = StartsAsPng(input);
    const std::vector<std::uint8_t> file = png
        ? fuzzing::WithRightCrcs(input)
        : std::vector<std::uint8_t>(input.begin(), input.end());
    const tessograph::PixelBounds page { 64, 64 };
    std::optional<tessograph::Bitmap> paper;
    {
        const fuzzing::HeapPeak heap;
        try {
            tessograph::MemoryBytes bytes(file);
            paper = tessograph::DecodePaper(bytes, Background, page);
        } catch (const tessograph::Error&) { }
        heap.CheckTheBound("reading the paper under 64 x 64");
    }
    if (!paper)
        return 0;
    if (paper->Width() > page.MaxWidth || paper->Height() > page.MaxHeight)
        Crash("more of the paper kept than the page shows");
    const tessograph::Glyph kept
        = png ? tessograph::DecodePngGlyph(file, page) : tessograph::DecodeBmp(file, page);
    tessograph::Bitmap expected(kept.Pixels.Width(), kept.Pixels.Height(), Background);
    tessograph::GlyphPainter(tessograph::InkSettings {}).Draw(expected, kept, 0, 0);
    if (!(*paper == expected))
        Crash("the paper is not the decoder's part of it laid over the background");
    return 0;
}
