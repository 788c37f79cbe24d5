#include "ComposeText.h"

#include "GlyphLibrary.h"
#include "PageDrawing.h"
#include "TextWalk.h"

#include <algorithm>
#include <limits>

namespace tessograph {

namespace {

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The pen is handed back clamped on every way out, errors included.
class PenHandBack
{
public:
    PenHandBack(Pen& pen, const TextWalk& walk)
        : m_pen(pen)
        , m_walk(walk)
    { }
    PenHandBack(const PenHandBack&) = delete;
    PenHandBack& operator=(const PenHandBack&) = delete;
    ~PenHandBack() { m_pen = { Clamped(m_walk.X()), Clamped(m_walk.Y()) }; }

private:
    Pen& m_pen;
    const TextWalk& m_walk;
};

} // namespace

void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen)
{
    GlyphLibrary library;
    ComposeText(destination, text, settings, pen, library);
}

void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen, GlyphLibrary& library)
{
    destination.reset();
    Bitmap& image = destination.emplace(settings.Width, settings.Height, settings.Background);
    TextWalk walk(settings, library, TextWalk::VisibleBounds(settings));
    const PenHandBack handBack(pen, walk);
    PageDrawing drawing(settings);
    drawing.LayPaper(image);
    walk.Run(
        text,
        [&image, &drawing](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            drawing.Place(image, glyph, x, y);
        },
        [&image, &drawing] { drawing.NextPage(image); });
}

} // namespace tessograph
