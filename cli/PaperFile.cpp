#include "PaperFile.h"

#include "Bmp.h"
#include "Error.h"
#include "GlyphPainter.h"
#include "PictureFile.h"
#include "PngGlyphReader.h"
#include "TextFile.h"

#include <span>
#include <string_view>

namespace tessograph {

Bitmap ReadPaperFile(const std::string& path, Pixel background)
{
    const std::string bytes = ReadRegularFile(path);
    const std::span<const std::uint8_t> data(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // A PNG file is known by its first bytes; one that is broken there, by its name, so that
    // the error says what is wrong with it.
    constexpr std::string_view PngSignature = "\x89PNG";
    const bool png = std::string_view(bytes).starts_with(PngSignature)
        || PictureFormatFor(std::nullopt, path) == PictureFormat::Png;
    try {
        const Glyph paper = png ? DecodePngGlyph(data, {}) : DecodeBmp(data, {});
        if (paper.Pixels.IsEmpty())
            throw Error("The paper has no pixels");
        if (paper.Alpha.IsEmpty())
            return paper.Pixels;
        Bitmap flattened(paper.Pixels.Width(), paper.Pixels.Height(), background);
        GlyphPainter(InkSettings {}).Draw(flattened, paper, 0, 0);
        return flattened;
    } catch (const Error& error) {
        throw error.WithFile(path);
    }
}

} // namespace tessograph
