#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"
#include "Glyph.h"
#include "GlyphDrawing.h"

#include <cstdint>

namespace tessograph {

// Draws the pages of one conversion as its settings' paper asks: what lies under the text on
// each page, and how each glyph goes onto it. The settings must outlive it.
class PageDrawing
{
public:
    // Parses the line height when the rules follow the line grid, raising its error.
    explicit PageDrawing(const ComposeSettings& settings);

    // Lays the paper, the rules and the margin rule on a page filled with the background, in
    // that order; with the defaults the page stays as it is.
    void LayPaper(Bitmap& page) const;

    // Makes a finished page blank again for the next one: the background, then the paper.
    void NextPage(Bitmap& page) const
    {
        page.Fill(m_background);
        LayPaper(page);
    }

    void Place(Bitmap& page, const Glyph& glyph, std::int64_t x, std::int64_t y)
    {
        m_painter.Draw(page, glyph, x, y);
    }

private:
    const PaperSettings& m_paper;
    Pixel m_background;
    GlyphPainter m_painter;
    std::int64_t m_firstRule = 0;
    std::int32_t m_ruleSpacing = 0;
};

} // namespace tessograph
