#include "TextWalk.h"

#include <gtest/gtest.h>
#include <limits>

namespace tessograph {
namespace {

constexpr std::int32_t AllRows = std::numeric_limits<std::int32_t>::max();

// The pen never goes left of 0; it goes above 0 only with a negative line height, and then
// any row of a glyph may show.
TEST(TextWalkTest, VisibleBoundsFollowTheLineHeight)
{
    const struct
    {
        const char* name;
        std::string lineHeight;
        std::int32_t maxHeight;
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
        SCOPED_TRACE(c.name);
        const PixelBounds bounds = TextWalk::VisibleBounds({ 40, 30, c.lineHeight, {}, "", {} });
        EXPECT_EQ(bounds, (PixelBounds { 40, c.maxHeight }));
    }
}

} // namespace
} // namespace tessograph
