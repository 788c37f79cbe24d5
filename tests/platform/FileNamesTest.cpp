#include "FileNames.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

TEST(ForceExtensionTest, AppendsUnlessTheExtensionIsExactlyThere)
{
    const struct
    {
        const char* Name;
        const char* Ext;
        const char* Result;
    } cases[] = {
        { "a.txt", ".txt", "a.txt" },
        { "a.TXT", ".txt", "a.TXT.txt" },
        { "a.", ".txt", "a..txt" },
        { "a", ".txt", "a.txt" },
        { "C:\\x.y\\a", ".txt", "C:\\x.y\\a.txt" },
        { "C:\\docs\\report", ".txt", "C:\\docs\\report.txt" },
        { "C:\\old.docs\\report", ".txt", "C:\\old.docs\\report.txt" },
        { "C:report.txt", ".txt", "C:report.txt" },
        { "x.y:a", ".txt", "x.y:a.txt" },
        // A slash ends no extension: the text after the last dot still counts.
        { "/home/u/dir.txt/a", ".txt", "/home/u/dir.txt/a.txt" },
        { "/home/u/doc.txt", ".bmp", "/home/u/doc.txt.bmp" },
        { "/home/u/doc", ".bmp", "/home/u/doc.bmp" },
        { "table.tblsmbl", ".tblsmbl", "table.tblsmbl" },
        { "", ".txt", ".txt" },
        { ".txt", ".txt", ".txt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForceExtension(c.Name, c.Ext), c.Result) << c.Name;
}

} // namespace
} // namespace tessograph
