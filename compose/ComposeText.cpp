#include "ComposeText.h"

#include "GlyphLibrary.h"
#include "GlyphPainter.h"
#include "PageGroundFor.h"
#include "TextWalk.h"

namespace tessograph {

void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen)
{
    GlyphLibrary library;
    ComposeText(destination, text, settings, pen, library);
}

void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen, GlyphLibrary& library, const Bitmap& paper)
{
    destination.reset();
    Bitmap& image = destination.emplace(settings.BlankPicture());
    TextWalk walk(settings, library);
    walk.HandPenTo(pen);
    const PageGround ground = PageGroundFor(settings, paper);
    ground.LayPaper(image);
    GlyphPainter painter(settings.Ink);
    walk.Run(
        text,
        [&image, &painter](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            painter.Draw(image, glyph, x, y);
        },
        [&image, &ground] { ground.NextPage(image); });
}

} // namespace tessograph
