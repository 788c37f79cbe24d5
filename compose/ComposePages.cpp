#include "ComposePages.h"

#include "GlyphPainter.h"
#include "PageGroundFor.h"
#include "TextWalk.h"

namespace tessograph {

void ComposePages(const std::string& text, const ComposeSettings& settings, GlyphLibrary& library,
    const PageDone& pageDone, const Bitmap& paper)
{
    Bitmap page = settings.BlankPicture();
    const PageGround ground = PageGroundFor(settings, paper);
    ground.LayPaper(page);
    GlyphPainter painter(settings.Ink);
    TextWalk walk(settings, library);
    walk.Run(
        text,
        [&page, &painter](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            painter.Draw(page, glyph, x, y);
        },
        [&] {
            pageDone(page);
            ground.NextPage(page);
        });
    pageDone(page);
}

std::int64_t CountPages(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    std::int64_t pages = 1;
    TextWalk walk(settings, library);
    walk.Run(
        text, [](const Glyph&, std::int64_t, std::int64_t) {}, [&pages] { ++pages; });
    return pages;
}

} // namespace tessograph
