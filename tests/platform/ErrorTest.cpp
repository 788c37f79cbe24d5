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

TEST(ErrorReportTextTest, PutsTheCulpritBeforeAndTheReasonAfterTheBoxText)
{
    const struct
    {
        const char* name;
        Error error;
        const char* report;
    } cases[] = {
        { "MessageAlone", Error("Stream read error"), "Stream read error." },
        { "Culprit", Error("Bitmap image is not valid", "g/A.bmp", ""),
            "g/A.bmp: Bitmap image is not valid." },
        { "Reason", Error("Cannot create file x/a.png", "", "No such file or directory"),
            "Cannot create file x/a.png: No such file or directory." },
        { "CulpritAndReason", Error("Stream write error", "a.bmp", "No space left on device"),
            "a.bmp: Stream write error: No space left on device." },
        { "CulpritNamedByTheMessage", Error("Cannot open file t.txt", "t.txt", "Is a directory"),
            "Cannot open file t.txt: Is a directory." },
        // An option's name inside a path is no naming of the option.
        { "CulpritInsideThePath", Error("Cannot use glyph folder /tmp/a-gX/none", "-g", ""),
            "-g: Cannot use glyph folder /tmp/a-gX/none." },
        { "CulpritGivenLaterKeepsTheFirst", Error("x", "first", "").WithCulprit("second"),
            "first: x." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText(c.error), c.report) << c.name;
    // The window's box shows the message alone, whatever else the error carries.
    EXPECT_STREQ(Error("Stream write error", "a.bmp", "Broken pipe").what(), "Stream write error");
}

} // namespace
} // namespace tessograph
