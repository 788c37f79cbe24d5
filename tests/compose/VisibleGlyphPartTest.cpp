#include "VisibleGlyphPart.h"

#include <gtest/gtest.h>
#include <limits>

namespace tessograph {
namespace {

constexpr std::int32_t AllRows = std::numeric_limits<std::int32_t>::max();

// The pen never goes left of 0; it goes above 0 only with a negative line height, and then
// any row of a glyph may show.
TEST(VisibleGlyphPartTest, FollowsTheLineHeight)
{
    const struct
    {
        const char* Name;
        std::string LineHeight;
        std::int32_t MaxHeight;
    } cases[] = {
        { "positive", "14", 30 },
        { "zero", "0", 30 },
        { "one up", "-1", AllRows },
        { "lowest", "-2147483648", AllRows },
        { "highest", "2147483647", 30 },
        { "hexadecimal", "$A", 30 },
        { "hexadecimal bit pattern below zero", "$FFFFFFFF", AllRows },
        { "leading blank", " 14", 30 },
        { "no integer", "14 ", AllRows },
        { "empty", "", AllRows },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PixelBounds bounds = VisibleGlyphPart({ 40, 30, c.LineHeight, {}, "", {} });
        EXPECT_EQ(bounds, (PixelBounds { 40, c.MaxHeight }));
    }
}

// Cutting to the picture is right only where the layout keeps every glyph right of 0 and, but
// for a negative line height, below it.
TEST(VisibleGlyphPartTest, FollowsTheLayout)
{
    constexpr std::int32_t AllColumns = std::numeric_limits<std::int32_t>::max();
    const auto layoutWith = [](auto change) {
        LayoutSettings layout;
        change(layout);
        return layout;
    };
    const struct
    {
        const char* Name;
        LayoutSettings Layout;
        PixelBounds Bounds;
    } cases[] = {
        { "margins", layoutWith([](LayoutSettings& l) {
             l.Margins = { 3, 4, 5, 6 };
         }),
            { 40, 30 } },
        { "wrapped, right-aligned pages", layoutWith([](LayoutSettings& l) {
             l.Wrap = l.Pages = true;
             l.Align = Alignment::Right;
         }),
            { 40, 30 } },
        { "standing on the line",
            layoutWith([](LayoutSettings& l) { l.VerticalAlign = VerticalAlignment::Bottom; }),
            { 40, AllRows } },
        { "left of the picture", layoutWith([](LayoutSettings& l) { l.Margins.Left = -1; }),
            { AllColumns, 30 } },
        { "above the picture", layoutWith([](LayoutSettings& l) { l.Margins.Top = -1; }),
            { 40, AllRows } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VisibleGlyphPart({ 40, 30, "14", {}, "", {}, c.Layout }), c.Bounds);
    }
}

// A glyph jittered left or up shows as many more of its columns or rows, however far.
TEST(VisibleGlyphPartTest, ReachesAsFarAsJitterMoves)
{
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    ComposeSettings settings { 40, 30, "14", {}, "", {} };
    settings.Look.Jitter = { 3, 2 };
    settings.Look.LineJitter = { 1, 4 };
    EXPECT_EQ(VisibleGlyphPart(settings), (PixelBounds { 44, 36 }));
    settings.Look.Jitter = { Most, Most };
    EXPECT_EQ(VisibleGlyphPart(settings), (PixelBounds { Most, Most }));
}

} // namespace
} // namespace tessograph
