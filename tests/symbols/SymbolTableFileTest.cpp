#include "SymbolTableFile.h"

#include "Cp1251.h"
#include "Error.h"
#include "ErrorOf.h"
#include "TestFiles.h"
#include "UnprivilegedUser.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace tessograph {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The 32 lines a save into a new file gives, with the texts as written.
std::string NewFile(const std::map<std::string, std::string>& written = {})
{
    std::string file;
    for (const char* section : { "Symbols", "Images" }) {
        file += std::string("[") + section + "]\r\n";
        const std::string word = section == std::string("Symbols") ? "symbol" : "kartinka";
        for (int k = 1; k <= 15; ++k) {
            const std::string key = word + std::to_string(k);
            const auto value = written.find(key);
            file += key + "=" + (value == written.end() ? "" : value->second) + "\r\n";
        }
    }
    return file;
}

std::map<std::string, fs::file_type> Listing(const fs::path& folder)
{
    std::map<std::string, fs::file_type> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[entry.path().string()] = entry.symlink_status().type();
    return entries;
}

class SymbolTableFileTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    std::string Saved(const TSymbolTable& table)
    {
        const std::string path = PathOf("saved.tblsmbl");
        fs::remove(path);
        SaveSymbolTableFile(path, table);
        return ReadFileBytes(path);
    }

    TemporaryFolder m_folder;
};

TEST_F(SymbolTableFileTest, NewFileHoldsBothSectionsWithQuotesOnlyWhereNeeded)
{
    TSymbolTable table;
    table.Slot(1) = { " ", "blank" };
    table.Slot(2) = { "?", " spaced " };
    table.Slot(3) = { "\"", "'quoted'" };
    table.Slot(10) = { "=", "a b" };
    table.Slot(15) = { ";", "" };
    EXPECT_EQ(Saved(table),
        NewFile(
            { { "symbol1", "\" \"" }, { "symbol2", "?" }, { "symbol3", "\"" }, { "symbol10", "=" },
                { "symbol15", ";" }, { "kartinka1", "blank" }, { "kartinka2", "\" spaced \"" },
                { "kartinka3", "\"'quoted'\"" }, { "kartinka10", "a b" } }));
    EXPECT_EQ(Saved(TSymbolTable {}), NewFile());
}

TEST_F(SymbolTableFileTest, SaveUpdatesAnExistingFileInPlace)
{
    const std::string path = PathOf("hand.tblsmbl");
    WriteFileBytes(path,
        "; my table\n"
        "[Other]\n"
        "symbol1=stays\n"
        "[SYMBOLS]\n"
        "SYMBOL2 = old\n"
        "note without equals sign\n"
        "Symbol1=old\r"
        "unknown=kept\n"
        "\n"
        "; images follow\n"
        "[images]\n"
        "kartinka15=old");
    TSymbolTable table;
    table.Slot(1) = { "a", "A" };
    table.Slot(2) = { " ", "" };
    table.Slot(15) = { "z", "Z" };
    SaveSymbolTableFile(path, table);

    std::string expected = "; my table\n"
                           "[Other]\n"
                           "symbol1=stays\n"
                           "[SYMBOLS]\n"
                           "SYMBOL2 = \" \"\n"
                           "note without equals sign\n"
                           "Symbol1=a\r"
                           "unknown=kept\n";
    for (int k = 3; k <= 15; ++k)
        expected += "symbol" + std::to_string(k) + "=" + (k == 15 ? "z" : "") + "\r\n";
    expected += "\n"
                "; images follow\n"
                "[images]\n"
                "kartinka15=Z\r\n"
                "kartinka1=A\r\n";
    for (int k = 2; k <= 14; ++k)
        expected += "kartinka" + std::to_string(k) + "=\r\n";
    EXPECT_EQ(ReadFileBytes(path), expected);

    const TSymbolTable loaded = LoadSymbolTableFile(path);
    EXPECT_EQ(loaded, table);
    SaveSymbolTableFile(path, loaded);
    EXPECT_EQ(ReadFileBytes(path), expected) << "a second save changes nothing";
}

TEST_F(SymbolTableFileTest, FailedSaveReportsThePathAndLeavesEverythingAsItWas)
{
    const std::string readOnly = PathOf("read-only.tblsmbl");
    WriteFileBytes(readOnly, "[Symbols]\r\nsymbol1=x\r\n");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(PathOf("folder.tblsmbl"));
    ASSERT_EQ(::mkfifo(PathOf("pipe.tblsmbl").c_str(), 0644), 0);
    const auto listing = Listing(m_folder.Path());

    TSymbolTable table;
    table.Slot(1) = { "a", "b" };
    for (const std::string& path : { PathOf("missing/t.tblsmbl"), readOnly,
             PathOf("folder.tblsmbl"), PathOf("pipe.tblsmbl"), std::string() }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf([&] { SaveSymbolTableFile(path, table); }), "Unable to write to " + path);
    }
    EXPECT_EQ(Listing(m_folder.Path()), listing);
    EXPECT_EQ(ReadFileBytes(readOnly), "[Symbols]\r\nsymbol1=x\r\n");
}

// Its other lines would be lost if a file that can't be read were saved as a new one. Write
// bits only: readable by nobody but root, so an unprivileged user is needed.
TEST_F(SymbolTableFileTest, SaveRefusesAFileItCannotRead)
{
    const std::string path = PathOf("unreadable.tblsmbl");
    const std::string content = "[Other]\r\nkept=1\r\n";
    WriteFileBytes(path, content);
    fs::permissions(
        path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    OpenToUnprivilegedUser(m_folder.Path(), FolderAccess::Write);

    const std::string failures = RunAsUnprivilegedUser([&] {
        EXPECT_EQ(ErrorOf([&] { SaveSymbolTableFile(path, TSymbolTable {}); }),
            "Unable to write to " + path);
    });
    EXPECT_EQ(failures, "");

    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadFileBytes(path), content);
    EXPECT_EQ(Listing(m_folder.Path()).size(), 1u);
}

TEST_F(SymbolTableFileTest, LoadReadsEveryKeyAndEmptiesWhatIsMissing)
{
    const std::string long3000(3000, 'x');
    const struct
    {
        const char* Name;
        std::string File;
        TSymbolSlot Slot1;
        TSymbolSlot Slot15;
    } cases[] = {
        { "empty file", "", {}, {} },
        { "neither section", "[Other]\r\nsymbol1=a\r\nkartinka1=b\r\n", {}, {} },
        { "symbols only", "[Symbols]\r\nsymbol1=a\r\nsymbol15=z\r\n", { "a", "" }, { "z", "" } },
        { "images only", "[Images]\nkartinka15=Z\n", {}, { "", "Z" } },
        { "hand-written", "[SYMBOLS]\nSYMBOL1 = a\n[IMAGES]\nKartinka1=  s_a\t\n", { "a", "s_a" },
            {} },
        { "several characters", "[Symbols]\r\nsymbol1=ab\r\n", { "ab", "" }, {} },
        { "unquoted blank is lost", "[Symbols]\r\nsymbol1= \r\n", {}, {} },
        { "3000 characters", "[Images]\r\nkartinka1=" + long3000, { "", long3000.substr(0, 2047) },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(PathOf("t.tblsmbl"), c.File);
        TSymbolTable expected;
        expected.Slot(1) = c.Slot1;
        expected.Slot(15) = c.Slot15;
        EXPECT_EQ(LoadSymbolTableFile(PathOf("t.tblsmbl")), expected);
    }
}

TEST_F(SymbolTableFileTest, LoadReportsAFileItCannotOpenAndTheTableStays)
{
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0644), 0);
    // Readable by nobody but root, so an unprivileged user is needed to be refused it.
    WriteFileBytes(PathOf("secret"), "[Symbols]\r\nsymbol1=a\r\n");
    fs::permissions(PathOf("secret"), fs::perms::owner_write);
    OpenToUnprivilegedUser(m_folder.Path(), FolderAccess::Enter);
    TSymbolTable table;
    table.Slot(1) = { "a", "b" };
    const TSymbolTable before = table;
    const std::string failures = RunAsUnprivilegedUser([&] {
        for (const std::string& path :
            { PathOf("missing"), PathOf("folder"), PathOf("pipe"), PathOf("secret") }) {
            SCOPED_TRACE(path);
            EXPECT_EQ(
                ErrorOf([&] { table = LoadSymbolTableFile(path); }), "Cannot open file " + path);
        }
        EXPECT_EQ(table, before);
    });
    EXPECT_EQ(failures, "");
}

// Every byte but the two that end a line, alone, doubled, at either end of a name and
// enclosed in each quotation mark, so that no mapping is lost by trimming or unquoting.
TEST_F(SymbolTableFileTest, EveryTableComesBackAsSaved)
{
    std::vector<std::string> texts;
    for (int code = 0; code < 256; ++code) {
        const char b = static_cast<char>(code);
        if (b == '\r' || b == '\n')
            continue;
        for (const std::string& text : { std::string(1, b), std::string(2, b), b + "name"s,
                 "name"s + b, "\""s + b + "\"", "'"s + b + "'", b + " "s + b })
            texts.push_back(text);
    }
    for (const std::string& text : { "[Images]"s, "symbol2=x"s, "\" a '"s, std::string(2047, ' ') })
        texts.push_back(text);

    const std::string path = PathOf("round.tblsmbl");
    for (std::size_t first = 0; first < texts.size(); first += 2 * TSymbolTable::SlotCount) {
        TSymbolTable table;
        for (int k = 1; k <= TSymbolTable::SlotCount; ++k) {
            const std::size_t index = first + 2 * static_cast<std::size_t>(k - 1);
            table.Slot(k) = { texts[index % texts.size()], texts[(index + 1) % texts.size()] };
        }
        SaveSymbolTableFile(path, table);
        const TSymbolTable loaded = LoadSymbolTableFile(path);
        if (loaded != table) {
            ADD_FAILURE() << "saved\n"
                          << table.ListingText() << "\nloaded\n"
                          << loaded.ListingText();
            break;
        }
    }
}

// The sample beside sample.txt must be exactly what a save writes and name glyphs that exist
// in both sample glyph sets.
TEST(SampleTableTest, IsWhatTheProgramWritesAndNamesExistingGlyphs)
{
    const TSymbolTable sample = LoadSymbolTableFile(SAMPLE_TABLE);
    const TemporaryFolder folder;
    SaveSymbolTableFile(folder.PathOf("again.tblsmbl"), sample);
    EXPECT_EQ(ReadFileBytes(folder.PathOf("again.tblsmbl")), ReadFileBytes(SAMPLE_TABLE));
    int mappings = 0;
    for (int k = 1; k <= TSymbolTable::SlotCount; ++k) {
        const TSymbolSlot& slot = sample.Slot(k);
        if (slot.Symbol.empty())
            continue;
        ++mappings;
        SCOPED_TRACE(Cp1251ToUtf8(slot.Symbol));
        for (const char* letters : { SAMPLE_LETTERS, SAMPLE_LETTERS_INK })
            EXPECT_TRUE(
                fs::is_regular_file(fs::path(letters) / (Cp1251ToUtf8(slot.ImageName) + ".bmp")))
                << letters;
    }
    EXPECT_GT(mappings, 0);
}

} // namespace
} // namespace tessograph
