#include "PaperFile.h"

#include "Bmp.h"
#include "Error.h"
#include "GlyphDrawing.h"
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
    constexpr std::string_view PngSignature = "\x89PNG";
    try {
        const Glyph paper = std::string_view(bytes).starts_with(PngSignature)
            ? DecodePngGlyph(data, {})
            : DecodeBmp(data, {});
        if (paper.Pixels.IsEmpty())
            throw Error("The paper has no pixels");
        if (paper.Alpha.IsEmpty())
            return paper.Pixels;
        Bitmap flattened(paper.Pixels.Width(), paper.Pixels.Height(), background);
        GlyphPainter(GlyphDrawing {}).Draw(flattened, paper, 0, 0);
        return flattened;
    } catch (const Error& error) {
        throw error.WithCulprit(path);
    }
}

} // namespace tessograph
