#include "Utf8Survey.h"

#include "Utf8.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {
namespace {

struct SurveyCase
{
    std::string Name;
    std::vector<std::string> Pieces;
    std::optional<std::uint64_t> InvalidAt;
    // Asked of valid bytes only.
    bool MultiByte = false;
    bool Utf8Mark = false;
    bool Utf16Mark = false;
    friend void PrintTo(const SurveyCase& row, std::ostream* out) { *out << row.Name; }
};

class Utf8SurveyTest : public ::testing::TestWithParam<SurveyCase>
{ };

TEST_P(Utf8SurveyTest, JudgesThePiecesAsOneText)
{
    Utf8Survey survey;
    for (const std::string& piece : GetParam().Pieces)
        survey.Read(piece);
    survey.End();

    EXPECT_EQ(survey.InvalidAt(), GetParam().InvalidAt);
    if (!GetParam().InvalidAt) {
        EXPECT_EQ(survey.HasMultiByteSequence(), GetParam().MultiByte);
    }
    EXPECT_EQ(survey.StartsWithUtf8Mark(), GetParam().Utf8Mark);
    EXPECT_EQ(survey.StartsWithUtf16Mark(), GetParam().Utf16Mark);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8SurveyTest,
    ::testing::ValuesIn(std::vector<SurveyCase> {
        { "Empty", {}, std::nullopt },
        // Long runs of ASCII are passed over a word at a time: a byte past one, at any place
        // within a word, must still be seen.
        { "LongAsciiThenAStrayByte", { std::string(13, 'a') + "\xFF" }, 13 },
        { "LongAsciiAroundAPair", { std::string(17, 'a') + "\xD0\x96" + std::string(9, 'b') },
            std::nullopt, true },
        { "LongAsciiThenAStrayByteInAWord",
            { std::string(8, 'a')
                + "ab\x80"
                  "cdefg" },
            10 },
        { "Ascii", { "plain text\r\n" }, std::nullopt },
        { "Russian", { "\xD0\x9F\xD1\x80\xD0\xB8" }, std::nullopt, true },
        // "СВЁКЛА" in Windows-1251.
        { "Cp1251Russian", { "\xD1\xC2\xA8\xCA\xCB\xC0" }, 0 },
        // "ВЁК": a valid pair, then a lead that the text ends in.
        { "Cp1251WithAValidPair", { "\xC2\xA8\xCA" }, 2 },
        { "SequencesAcrossPieces", { "\xD0", "\x96", "a\xE4\xB8", "\xAD" }, std::nullopt, true },
        { "UnfinishedAtTheEnd", { "ab\xE4\xB8" }, 2 },
        { "StrayContinuation", { "ab", "\x80" }, 2 },
        { "OverlongPair", { "\xC0\x80" }, 0 },
        { "OverlongTriple", { "x\xE0\x80\x80" }, 1 },
        { "Surrogate", { "\xED\xA0\x80" }, 0 },
        { "LargestCodePoint", { "\xF4\x8F\xBF\xBF" }, std::nullopt, true },
        { "BeyondTheLargestCodePoint", { "\xF4\x90\x80\x80" }, 0 },
        { "LeadOfNoSequence", { "a\xF5\x80\x80\x80" }, 1 },
        { "ContinuationMissingInALaterPiece", { "ok\xF0\x9F\x98", "A" }, 2 },
        { "FirstFaultCounts", { "\x80 \xFF" }, 0 },
        { "Utf8MarkInPieces", { "\xEF", "\xBB", "\xBF", "x" }, std::nullopt, true, true },
        { "Utf8MarkCut", { "\xEF\xBB" }, 0 },
        { "Utf16LittleEndianMark", { "\xFF\xFE", "A" }, 0, false, false, true },
        { "Utf16BigEndianMark", { "\xFE", std::string("\xFF\0A", 3) }, 0, false, false, true },
    }),
    [](const auto& info) { return info.param.Name; });

// Where NextUtf8, the program's other reader of UTF-8, finds the first invalid sequence.
std::optional<std::uint64_t> FirstInvalidStep(const std::string& bytes)
{
    for (std::size_t index = 0; index < bytes.size();) {
        const Utf8Step step = NextUtf8(bytes, index);
        if (!step.Valid)
            return index;
        index += step.Length;
    }
    return std::nullopt;
}

// Every sequence of two bytes, of three after each lead of three or four, and of four after each
// lead of four with continuations at the edges of their ranges and a byte of none.
TEST(Utf8SurveyAgreementTest, FindsTheFaultWhereNextUtf8Does)
{
    int disagreements = 0;
    const auto expectAgreement = [&disagreements](const std::string& text) {
        Utf8Survey survey;
        survey.Read(text);
        survey.End();
        if (survey.InvalidAt() == FirstInvalidStep(text) || ++disagreements > 5)
            return;
        std::string hex;
        for (const char c : text)
            hex += std::to_string(static_cast<unsigned char>(c)) + " ";
        ADD_FAILURE() << "bytes " << hex;
    };
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string pair { static_cast<char>(first), static_cast<char>(second) };
            expectAgreement(pair);
            if (first < 0xE0)
                continue;
            for (int third = 0; third < 256; ++third)
                expectAgreement(pair + static_cast<char>(third));
            if (first < 0xF0)
                continue;
            for (const char third : { '\x80', '\xBF', 'A' })
                for (const char fourth : { '\x80', '\xBF', 'A' })
                    expectAgreement(pair + third + fourth);
        }
    }
    EXPECT_EQ(disagreements, 0);
}

} // namespace
} // namespace tessograph
