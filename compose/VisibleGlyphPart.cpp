#include "VisibleGlyphPart.h"

#include "Error.h"

#include <algorithm>
#include <limits>

namespace tessograph {

namespace {

std::int32_t AtMostInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

PixelBounds VisibleGlyphPart(const ComposeSettings& settings)
{
    const LayoutSettings& layout = settings.Layout;
    const LookSettings& look = settings.Look;
    // A glyph drawn this far left of or above the pen shows as many more of its columns or rows.
    std::int64_t reachLeft = std::int64_t { look.Jitter.X } + look.LineJitter.X;
    std::int64_t reachUp = std::int64_t { look.Jitter.Y } + look.LineJitter.Y;
    if (settings.Metrics) {
        reachLeft += settings.Metrics->ReachLeft();
        reachUp += settings.Metrics->ReachUp();
    }
    PixelBounds bounds;
    if (layout.Margins.Left >= 0)
        bounds.MaxWidth = AtMostInt32(settings.Width + reachLeft);
    if (layout.Margins.Top < 0 || layout.VerticalAlign == VerticalAlignment::Bottom)
        return bounds;
    try {
        if (settings.LineHeight() >= 0)
            bounds.MaxHeight = AtMostInt32(settings.Height + reachUp);
    } catch (const Error&) {
        // The walk raises it where it needs the line height; until then every row is kept.
    }
    return bounds;
}

} // namespace tessograph
