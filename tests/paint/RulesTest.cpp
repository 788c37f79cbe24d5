#include "Rules.h"

#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>
#include <set>

namespace tessograph {
namespace {

constexpr Pixel Paper = OpaquePixel(250, 240, 230);
constexpr Pixel Rule = OpaquePixel(90, 120, 200);

// A 5 x 10 picture, 5 pixels wide so that the rows have padding a rule must not reach.
constexpr std::int32_t Width = 5;
constexpr std::int32_t Height = 10;

Bitmap WithRows(const std::set<std::int32_t>& rows)
{
    Bitmap expected = ReferenceFilled(Width, Height, Paper);
    for (const std::int32_t y : rows) {
        for (std::int32_t x = 0; x < Width; ++x)
            expected.Set(x, y, Rule);
    }
    return expected;
}

TEST(RulesTest, SpacedRulesFallOnOffsetPlusMultiplesOfTheSpacing)
{
    const struct
    {
        const char* Name;
        std::int64_t Offset;
        std::int32_t Spacing;
        std::set<std::int32_t> Rows;
    } cases[] = {
        { "from the offset down", 2, 3, { 2, 5, 8 } },
        { "offset above the picture", -4, 3, { 2, 5, 8 } },
        { "offset above, a rule on row 0", -3, 3, { 0, 3, 6, 9 } },
        { "every row", 0, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "on the last row", 9, 5, { 9 } },
        { "offset below the picture", 10, 1, {} },
        { "far above", -(std::int64_t { 1 } << 62), 7, { 3 } },
        { "spacing 0 gives the offset's rule", 4, 0, { 4 } },
        { "spacing 0 above the picture", -1, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap picture(Width, Height, Paper);
        DrawRules(picture, { c.Offset, c.Spacing, Rule });
        EXPECT_TRUE(SamePicture(picture, WithRows(c.Rows)));
    }
}

TEST(RulesTest, MarginRuleRunsDownItsColumn)
{
    const std::int32_t columns[] = { -1, 0, 2, Width - 1, Width, 1 << 30 };
    for (const std::int32_t column : columns) {
        SCOPED_TRACE(column);
        Bitmap picture(Width, Height, Paper);
        DrawMarginRule(picture, { column, Rule });
        Bitmap expected = ReferenceFilled(Width, Height, Paper);
        if (column >= 0 && column < Width) {
            for (std::int32_t y = 0; y < Height; ++y)
                expected.Set(column, y, Rule);
        }
        EXPECT_TRUE(SamePicture(picture, expected));
    }
}

} // namespace
} // namespace tessograph
