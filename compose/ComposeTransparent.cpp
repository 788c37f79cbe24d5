#include "ComposeTransparent.h"

#include "GlyphPainter.h"
#include "TextWalk.h"

namespace tessograph {

void ComposeTransparentPages(const std::string& text, const ComposeSettings& settings,
    GlyphLibrary& library, const TransparentPageDone& pageDone)
{
    TransparentPicture page(settings.Width, settings.Height);
    const std::optional<Pixel>& ink = settings.Ink.Colour;
    TextWalk walk(settings, library);
    walk.Run(
        text,
        [&page, &ink](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            DrawGlyph(page, glyph, x, y, ink);
        },
        [&] {
            pageDone(page);
            page.Clear();
        });
    pageDone(page);
}

} // namespace tessograph
