#include "PaperFile.h"

#include "Error.h"
#include "FileBytes.h"
#include "GlyphPainter.h"
#include "PngGlyphReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessograph {

Bitmap DecodePaper(ByteSource& bytes, Pixel background, const PixelBounds& page)
{
    // A picture is known by its first bytes, whatever its name: the BMP reader's errors would
    // call any other file a damaged picture. One of no bytes is left to it, as a BMP without
    // pixels.
    constexpr std::string_view PngSignature = "\x89PNG";
    constexpr std::string_view BmpSignature = "BM";
    const auto start = bytes.Read(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.Size(), PngSignature.size())));
    const auto startsWith = [&start](std::string_view signature) {
        return start.size() >= signature.size()
            && std::memcmp(start.data(), signature.data(), signature.size()) == 0;
    };
    const bool png = startsWith(PngSignature);
    if (!png && !start.empty() && !startsWith(BmpSignature))
        throw Error("not a BMP or PNG picture");
    Glyph paper = png ? DecodePngGlyph(bytes, page) : DecodeBmp(bytes, page);
    // The header's size, since a page without pixels keeps none of a paper that has some.
    if (paper.Width == 0 || paper.Height == 0)
        throw Error("The paper has no pixels");
    if (!paper.Alpha.IsEmpty())
        LayOverBackground(paper.Pixels, paper.Alpha, background);
    return std::move(paper.Pixels);
}

Bitmap ReadPaperFile(const std::string& path, Pixel background, const PixelBounds& page)
{
    FileBytes bytes(path);
    try {
        return DecodePaper(bytes, background, page);
    } catch (const Error& error) {
        throw error.WithFile(path);
    }
}

} // namespace tessograph
