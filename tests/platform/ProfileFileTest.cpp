#include "ProfileFile.h"

#include "FuzzRegressions.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessograph {
namespace {

using namespace std::string_literals;

TEST(ProfileFileTest, ReadFollowsTheFileRules)
{
    const std::string long3000(3000, 'x');
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::string Section;
        std::string Key;
        std::string Value;
    } cases[] = {
        { "plain key", "[Symbols]\r\nsymbol1=a\r\n", "Symbols", "symbol1", "a" },
        { "names in another case, blanks around the equals sign", "[SYMBOLS]\r\nSYMBOL1 = a\r\n",
            "Symbols", "symbol1", "a" },
        { "cyrillic names fold too", "[\xD1\xE8\xEC]\r\n\xCA\xEB\xFE\xF7=x", "\xF1\xE8\xEC",
            "\xEA\xEB\xFE\xF7", "x" },
        { "blanks and tabs trimmed", "[S]\r\nk= \t a b \t\r\n", "S", "k", "a b" },
        { "unquoted blank reads empty", "[S]\r\nk= \r\n", "S", "k", "" },
        { "quoted blank reads as the blank", "[S]\r\nk=\" \"\r\n", "S", "k", " " },
        { "apostrophes removed", "[S]\r\nk='x'\r\n", "S", "k", "x" },
        { "quotes inside blanks removed", "[S]\r\nk= \"a\" \r\n", "S", "k", "a" },
        { "only the outer pair removed", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "\"a\"" },
        { "a pair alone reads empty", "[S]\r\nk=''\r\n", "S", "k", "" },
        { "different marks stay", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'" },
        { "lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "\"" },
        { "lone apostrophe stays", "[S]\r\nk='\r\n", "S", "k", "'" },
        { "equals sign", "[S]\r\nk==\r\n", "S", "k", "=" },
        { "semicolon", "[S]\r\nk=;\r\n", "S", "k", ";" },
        { "opening bracket", "[S]\r\nk=[\r\n", "S", "k", "[" },
        { "value with all of them", "[S]\r\nk = a=b;c[d]\r\n", "S", "k", "a=b;c[d]" },
        { "key ends at the first equals sign", "[S]\r\na=b=c\r\n", "S", "a", "b=c" },
        { "nul is a byte like any other", "[S]\r\nk=a\0b\r\n"s, "S", "k", "a\0b"s },
        { "3000 bytes cut to 2047", "[S]\r\nk=" + long3000 + "\r\n", "S", "k",
            long3000.substr(0, 2047) },
        { "cut after the quotes are removed", "[S]\r\nk=\"" + long3000.substr(0, 2047) + "\"", "S",
            "k", long3000.substr(0, 2047) },
        { "empty file", "", "S", "k", "" },
        { "missing section", "[T]\r\nk=1\r\n", "S", "k", "" },
        { "missing key", "[S]\r\nj=1\r\n", "S", "k", "" },
        { "key of another section", "[T]\r\nk=1\r\n[S]\r\nj=2\r\n", "S", "k", "" },
        { "lines before the first header belong to no section", "k=1\r\n[S]\r\n", "S", "k", "" },
        { "first section of a name counts", "[S]\r\nj=1\r\n[s]\r\nk=2\r\n", "S", "k", "" },
        { "first key of a name counts", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1" },
        { "comments carry no value", "[S]\r\n;k=1\r\n \t;k=2\r\nk=3", "S", "k", "3" },
        { "line without equals sign is no key", "[S]\r\nk\r\nk=4", "S", "k", "4" },
        { "blank line inside a section", "[S]\r\n\r\n  \r\nk=5", "S", "k", "5" },
        { "header with blanks", "  [ S ] \r\nk=6", "S", "k", "6" },
        { "header text after the bracket ignored", "[S] ; note\r\nk=7", "S", "k", "7" },
        { "header without closing bracket", "[S\r\nk=8", "S", "k", "8" },
        { "lf-only file", "[S]\nj=0\nk=9\n", "S", "k", "9" },
        { "cr-only file", "[S]\rj=0\rk=10\r", "S", "k", "10" },
        { "lf cr is two line ends", "[S]\n\rk=11", "S", "k", "11" },
        { "byte order mark skipped", "\xEF\xBB\xBF[S]\r\nk=12\r\n", "S", "k", "12" },
        { "byte order mark later is text", "[S]\r\n\xEF\xBB\xBFk=13\r\n", "S", "k", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ProfileFile(c.Bytes).Read(c.Section, c.Key), c.Value);
    }
}

TEST(ProfileFileTest, WriteChangesOnlyTheKeyLine)
{
    const struct
    {
        const char* Name;
        std::string Before;
        std::string Section;
        std::string Key;
        std::string Value;
        std::string After;
    } cases[] = {
        { "new file", "", "S", "k", "v", "[S]\r\nk=v\r\n" },
        { "value in place, its line end kept", "; c\n[S]\nk=old\nj=2\n", "S", "k", "v",
            "; c\n[S]\nk=v\nj=2\n" },
        { "hand-written key keeps all but its value", "[SYMBOLS]\r\n  SYMBOL1 = a \r\n", "Symbols",
            "symbol1", "b", "[SYMBOLS]\r\n  SYMBOL1 = b\r\n" },
        { "tabs around the equals sign kept", "[S]\n\tk\t=\t \told \t\n", "S", "k", "v",
            "[S]\n\tk\t=\t \tv\n" },
        { "cyrillic key keeps its case", "[S]\n\xCA\xEB\xFE\xF7 = x\n", "S", "\xEA\xEB\xFE\xF7",
            "y", "[S]\n\xCA\xEB\xFE\xF7 = y\n" },
        { "value from the first equals sign on", "[S]\r\nk = a = b\r\n", "S", "k", "v",
            "[S]\r\nk = v\r\n" },
        { "blanks-only value: the blanks stay", "[S]\rk =  \rj=2\r", "S", "k", "v",
            "[S]\rk =  v\rj=2\r" },
        { "empty value after kept blanks", "[S]\r\n k = old \r\n", "S", "k", "",
            "[S]\r\n k = \r\n" },
        { "quoted value after kept blanks", "[S]\r\nk = old\r\n", "S", "k", "\" a\"",
            "[S]\r\nk = \" a\"\r\n" },
        { "unterminated hand-written line", "[S]\r\n K = 1 ", "S", "k", "v", "[S]\r\n K = v" },
        { "cr-only file", "[S]\rk=1\rj=2\r", "S", "k", "v", "[S]\rk=v\rj=2\r" },
        { "unterminated key line stays unterminated", "[S]\r\nk=1", "S", "k", "v", "[S]\r\nk=v" },
        { "new key after the last key line", "[S]\r\na=1\r\n\r\n; note\r\n[T]\r\nb=2\r\n", "S", "k",
            "v", "[S]\r\na=1\r\nk=v\r\n\r\n; note\r\n[T]\r\nb=2\r\n" },
        { "new key after a header without keys", "[S]\n; note\n[T]\n", "S", "k", "v",
            "[S]\nk=v\r\n; note\n[T]\n" },
        { "new key after an unterminated last line", "[S]\nk=1", "S", "j", "v",
            "[S]\nk=1\r\nj=v\r\n" },
        { "comment lookalike is no key", "[S]\r\n;k=1\r\n", "S", "k", "v",
            "[S]\r\nk=v\r\n;k=1\r\n" },
        { "new section at the end", "x\n[T]\nk=1\n", "S", "k", "v", "x\n[T]\nk=1\n[S]\r\nk=v\r\n" },
        { "new section after an unterminated last line", "[T]\rk=1", "S", "k", "v",
            "[T]\rk=1\r\n[S]\r\nk=v\r\n" },
        { "first section and first key", "[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n", "s", "K", "v",
            "[S]\r\nk=v\r\nk=2\r\n[S]\r\nk=3\r\n" },
        { "key only in a later section of that name", "[S]\r\na=1\r\n[S]\r\nk=3\r\n", "S", "k", "v",
            "[S]\r\na=1\r\nk=v\r\n[S]\r\nk=3\r\n" },
        { "byte order mark kept in a new file", "\xEF\xBB\xBF", "S", "k", "v",
            "\xEF\xBB\xBF[S]\r\nk=v\r\n" },
        { "byte order mark kept before a header", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "v",
            "\xEF\xBB\xBF[S]\nk=v\n" },
        { "value written as it stands", "", "S", "k", " \"a' ", "[S]\r\nk= \"a' \r\n" },
        { "value ends at its first line break", "[S]\nk=1\nj=2\n", "S", "k", "a\r\nj=b",
            "[S]\nk=a\nj=2\n" },
        { "empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProfileFile profile(c.Before);
        profile.Write(c.Section, c.Key, c.Value);
        EXPECT_EQ(profile.Bytes(), c.After);
    }
}

TEST(ProfileFileTest, QuoteForReadBackQuotesWhatReadingWouldChange)
{
    const struct
    {
        std::string Value;
        std::string Written;
    } cases[] = {
        { "", "" },
        { "a", "a" },
        { " ", "\" \"" },
        { "\t", "\"\t\"" },
        { " a", "\" a\"" },
        { "a\t", "\"a\t\"" },
        { "a b", "a b" },
        { "\"", "\"" },
        { "'", "'" },
        { "\"\"", "\"\"\"\"" },
        { "'a'", "\"'a'\"" },
        { "\"a'", "\"a'" },
        { "'a", "'a" },
        { "=", "=" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value '" + c.Value + "'");
        EXPECT_EQ(QuoteForReadBack(c.Value), c.Written);
    }
}

// Every value of one or two bytes meets each of the trimming and unquoting conditions with
// every neighbour byte, so the quoting is checked against the reader itself.
TEST(ProfileFileTest, QuotedValuesReadBackUnchanged)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    std::vector<std::string> values
        = { std::string(2047, ' '), std::string("\"").append(2045, 'q') };
    for (const char first : bytes) {
        values.emplace_back(1, first);
        for (const char second : bytes)
            values.push_back({ first, second });
    }
    ProfileFile profile("; other\r\n[S]\r\nk=old\r\nj=1\r\n");
    for (const std::string& value : values) {
        profile.Write("S", "k", QuoteForReadBack(value));
        const std::string read = profile.Read("S", "k");
        if (read != value) {
            ADD_FAILURE() << "bytes " << testing::PrintToString(value) << " read back as "
                          << testing::PrintToString(read);
            break;
        }
    }
    EXPECT_EQ(profile.Read("S", "j"), "1");
}

// The fuzz targets' input: parts ended by NUL bytes, then the file, which may hold NULs.
std::vector<std::string> FuzzParts(std::string_view input, std::size_t names)
{
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < names; ++i) {
        const std::size_t nul = std::min(input.find('\0'), input.size());
        parts.emplace_back(input.substr(0, nul));
        input.remove_prefix(std::min(nul + 1, input.size()));
    }
    parts.emplace_back(input);
    return parts;
}

// Inputs kept from fuzzing, each with the value read or the file written that it must give.
TEST(ProfileFileTest, FuzzRegressionsGiveTheirOutcome)
{
    ExpectFuzzRegressions("profile",
        {
            { "read-lone-apostrophe-in-cr-only-file", "'" },
            { "write-after-unclosed-header-without-line-end", "[\r\n=\r\n" },
        },
        [](const std::string& name, const std::string& input) {
            if (name.starts_with("read-")) {
                const auto parts = FuzzParts(input, 2);
                return ProfileFile(parts[2]).Read(parts[0], parts[1]);
            }
            const auto parts = FuzzParts(input, 5);
            ProfileFile profile(parts[5]);
            profile.Write(parts[0], parts[1], parts[2]);
            return profile.Bytes();
        });
}

} // namespace
} // namespace tessograph
