#include "ComposeTransparent.h"

#include "Error.h"
#include "GlyphPainter.h"
#include "TextWalk.h"

namespace tessograph {

namespace {

TransparentPicture BlankTransparentPicture(const ComposeSettings& settings)
{
    try {
        return TransparentPicture(settings.Width, settings.Height);
    } catch (const Error& error) {
        throw error.WithSetting(Setting::PictureSize);
    }
}

} // namespace

void ComposeTransparentPages(const std::string& text, const ComposeSettings& settings,
    GlyphLibrary& library, const TransparentPageDone& pageDone)
{
    TransparentPicture page = BlankTransparentPicture(settings);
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
