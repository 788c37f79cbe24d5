#include "ComposePages.h"

#include "PageDrawing.h"
#include "TextWalk.h"

namespace tessograph {

void ComposePages(const std::string& text, const ComposeSettings& settings, GlyphLibrary& library,
    const PageDone& pageDone)
{
    Bitmap page(settings.Width, settings.Height, settings.Background);
    PageDrawing drawing(settings);
    drawing.LayPaper(page);
    TextWalk walk(settings, library, TextWalk::VisibleBounds(settings));
    walk.Run(
        text,
        [&page, &drawing](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            drawing.Place(page, glyph, x, y);
        },
        [&] {
            pageDone(page);
            drawing.NextPage(page);
        });
    pageDone(page);
}

std::int64_t CountPages(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    std::int64_t pages = 1;
    TextWalk walk(settings, library, TextWalk::VisibleBounds(settings));
    walk.Run(
        text, [](const Glyph&, std::int64_t, std::int64_t) {}, [&pages] { ++pages; });
    return pages;
}

} // namespace tessograph
