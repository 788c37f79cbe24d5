#include "Error.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

TEST(ErrorBoxTextTest, AppendsAFullStopOnlyAfterCharactersAboveTheDot)
{
    const struct
    {
        const char* Message;
        const char* Shown;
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
        EXPECT_EQ(ErrorBoxText(c.Message), c.Shown) << c.Message;
}

TEST(ErrorReportTextTest, PutsTheCulpritBeforeAndTheReasonAfterTheBoxText)
{
    const struct
    {
        const char* Name;
        tessograph::Error Error;
        const char* SettingName;
        const char* Report;
    } cases[] = {
        { "MessageAlone", Error("Stream read error"), "", "Stream read error." },
        { "File", Error("Bitmap image is not valid", "g/A.bmp", ""), "",
            "g/A.bmp: Bitmap image is not valid." },
        { "Reason", Error("Cannot create file x/a.png", "", "No such file or directory"), "",
            "Cannot create file x/a.png: No such file or directory." },
        { "FileAndReason", Error("Stream write error", "a.bmp", "No space left on device"), "",
            "a.bmp: Stream write error: No space left on device." },
        { "FileNamedByTheMessage", Error("Cannot open file t.txt", "t.txt", "Is a directory"), "",
            "Cannot open file t.txt: Is a directory." },
        { "Setting", Error("'x' is not a valid integer value", Setting::LineHeight), "-l",
            "-l: 'x' is not a valid integer value." },
        // An option's name inside a path is no naming of the option.
        { "SettingInsideThePath",
            Error("Cannot use glyph folder /tmp/a-gX/none", Setting::GlyphFolder), "-g",
            "-g: Cannot use glyph folder /tmp/a-gX/none." },
        { "FileWinsOverTheSettingName", Error("x", "a.bmp", ""), "-g", "a.bmp: x." },
        { "FileGivenLaterKeepsTheFirst", Error("x", "first", "").WithFile("second"), "",
            "first: x." },
        { "SettingGivenLaterKeepsTheFile", Error("x", "first", "").WithSetting(Setting::Width),
            "-W", "first: x." },
        { "SettingGivenLaterKeepsTheReason",
            Error("x", "", "Is a directory").WithSetting(Setting::Output), "-o",
            "-o: x: Is a directory." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText(c.Error, c.SettingName), c.Report) << c.Name;
    EXPECT_EQ(Error("x", Setting::Width).WithSetting(Setting::Height).About(), Setting::Width);
    // The window's box shows the message alone, whatever else the error carries.
    EXPECT_STREQ(Error("Stream write error", "a.bmp", "Broken pipe").what(), "Stream write error");
}

} // namespace
} // namespace tessograph
