#include "Error.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

TEST(ErrorBoxTextTest, AppendsAFullStopOnlyAfterCharactersAboveTheDot)
{
    const struct
    {
        const char* message;
        const char* shown;
    } cases[] = {
        { "'x' is not a valid integer value", "'x' is not a valid integer value." },
        { "", "" },
        { "Already ends.", "Already ends." },
        { "Ends in a dash-", "Ends in a dash-" },
        { "Ends in a bracket)", "Ends in a bracket)" },
        { "Ends in a slash /", "Ends in a slash /." },
        { "Ends in a digit 7", "Ends in a digit 7." },
        { "Ends in Cyrillic \u0424", "Ends in Cyrillic \u0424." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

} // namespace
} // namespace tessograph
