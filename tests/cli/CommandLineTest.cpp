#include "CommandLine.h"

#include "OutputOptions.h"
#include "SizeOptions.h"
#include "UsageError.h"
#include "WordRow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessograph {
namespace {

// A program beside tessograph-compose takes the groups it needs with defaults and placeholders of
// its own, and adds its own rows; the names mean what they mean everywhere.
struct FolderProgram
{
    OutputOptions Output;
    SizeOptions Size;
    bool Shuffle = false;

    std::vector<OptionGroup> Groups()
    {
        Size.WidthText = "64";
        Size.HeightText = "32";
        OptionGroup outputGroup = OutputGroup(Output);
        outputGroup.Row("output").Placeholder = "DIR";
        outputGroup.Row("output").Help = "the folder the pictures go to";
        return { outputGroup, SizeGroup(Size),
            { "Its own", { FlagRow('\0', "shuffle", "take the lines in any order", Shuffle) } } };
    }
};

TEST(CommandLineTest, ProgramTakesTheGroupsWithItsOwnDefaultsAndPlaceholders)
{
    FolderProgram program;
    const std::vector<OptionGroup> groups = program.Groups();
    const std::string help = OptionHelp(groups);
    EXPECT_NE(help.find("\n  -o, --output DIR          the folder the pictures go to\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  -W, --width TEXT          image width in pixels             "
                        "default: 64\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("\nIts own:\n      --shuffle"), std::string::npos) << help;

    std::vector<std::string> operands;
    const std::vector<std::string> arguments
        = { "-o", "pictures", "--shuffle", "-H48", "--", "--text" };
    const GivenOptions given = ParseArguments(
        groups, arguments, [&](const std::string& operand) { operands.push_back(operand); });
    EXPECT_EQ(program.Output.Path, "pictures");
    EXPECT_TRUE(program.Shuffle);
    EXPECT_EQ(program.Size.WidthText, "64");
    EXPECT_EQ(program.Size.HeightText, "48");
    EXPECT_EQ(operands, std::vector<std::string> { "--text" });
    EXPECT_TRUE(given.Has("height"));
    EXPECT_FALSE(given.Has("width"));
    EXPECT_EQ(OptionNameFor(groups, Setting::Height), "-H");
    EXPECT_EQ(OptionNameFor(groups, Setting::FittedSize), "--fit");
    EXPECT_EQ(OptionNameFor(groups, Setting::PictureSize), "-W, -H");
    EXPECT_EQ(OptionNameFor(groups, Setting::PageSize), "--dpi, --page");
    EXPECT_EQ(OptionNameFor(groups, Setting::LetterSpacing), "");
}

TEST(CommandLineTest, ValueErrorsFollowTheNameTheOptionWasGivenBy)
{
    FolderProgram program;
    const std::vector<OptionGroup> groups = program.Groups();
    const auto refusal = [&](std::vector<std::string> arguments) {
        try {
            ParseArguments(groups, arguments, [](const std::string&) {});
        } catch (const UsageError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(refusal({ "--dpi", "0" }),
        "--dpi: '0' is not a resolution: give whole dots per inch from 1 to 2400");
    EXPECT_EQ(refusal({ "--format=jpg" }), "--format: 'jpg' is no format: give bmp, png or pdf");
    EXPECT_EQ(refusal({ "--shuffle=yes" }), "option '--shuffle' takes no value");
    EXPECT_EQ(refusal({ "--glyphs", "g" }), "unknown option '--glyphs'");
}

// A word is taken in any letter case, and so is another spelling of one, which neither the
// placeholder (and so the completion) nor a refusal lists.
TEST(CommandLineTest, WordRowTakesItsWordsInAnyCaseAndOtherSpellings)
{
    int chosen = 0;
    const OptionRow row
        = WordRow<int>("tone", "tone", { { "grey", 1 }, { "gray", 1 }, { "red", 2 } }, "the tone",
            "grey", [&chosen](int tone) { chosen = tone; });
    EXPECT_EQ(row.Placeholder, "grey|red");
    const struct
    {
        const char* Given;
        int Chosen;
    } cases[] = { { "grey", 1 }, { "GRAY", 1 }, { "Gray", 1 }, { "rEd", 2 } };
    for (const auto& c : cases) {
        chosen = 0;
        row.Apply(c.Given);
        EXPECT_EQ(chosen, c.Chosen) << c.Given;
    }
    for (const char* refused : { "blue", "gre", "greys", "" }) {
        try {
            row.Apply(refused);
            ADD_FAILURE() << refused << ": no error";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(refused) + "' is no tone: give grey or red");
        }
    }
}

TEST(CommandLineTest, HelpEntryPutsTheDefaultWhereItFits)
{
    const struct
    {
        const char* Name;
        const char* Head;
        const char* Help;
        const char* Value;
        const char* Entry;
    } cases[] = {
        { "BesideTheHelp", "  -W, --width TEXT", "image width in pixels", "256",
            "  -W, --width TEXT          image width in pixels             default: 256\n" },
        { "NoDefault", "      --fit", "fit", "", "      --fit                 fit\n" },
        { "HeadTooLongForTheHelpBeside", "      --align left|centre|right|justify", "each line",
            "left",
            "      --align left|centre|right|justify\n"
            "                            each line                         default: left\n" },
        { "BelowALongLastLine", "      --x N", "a help line that runs on past the default column",
            "0",
            "      --x N                 a help line that runs on past the default column\n"
            "                                                              default: 0\n" },
        { "WrappedUnderTheHelpWhenLong", "  -g, --glyphs DIR", "glyph folder",
            "letters in the current folder when it is one, else letters beside this program",
            "  -g, --glyphs DIR          glyph folder\n"
            "                            default: letters in the current folder when it is\n"
            "                            one, else letters beside this program\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpEntry(c.Head, c.Help, c.Value), c.Entry) << c.Name;
}

} // namespace
} // namespace tessograph
