#include "SymbolCommands.h"

#include "Error.h"
#include "ErrorOf.h"
#include "ScriptedDialogs.h"
#include "SymbolTableFile.h"
#include "TestFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessograph {

// Failures show a table as its listing and a prompt as its two texts.
static void PrintTo(const TSymbolTable& table, std::ostream* out)
{
    *out << '\n' << table.ListingText();
}

static void PrintTo(const ScriptedDialogs::TextQuestion& question, std::ostream* out)
{
    *out << '"' << question.Caption << "\" / \"" << question.Prompt << '"';
}

namespace {

namespace fs = std::filesystem;
using Answers = std::vector<std::optional<std::string>>;
using Questions = std::vector<ScriptedDialogs::TextQuestion>;

const std::string Caption = "Дополнительный символ";
const std::string SymbolPrompt = "Задайте символ";
const std::string ImagePrompt = "Задайте имя картинки";
const std::string TooLong = "Превышена длина символа!";
const std::string TableFilter = "Таблица допсимволов tblsmbl (.tblsmbl)|*.tblsmbl|";

// Fills slots 1, 2, ... in order; the others stay empty.
TSymbolTable TableOf(const std::vector<TSymbolSlot>& slots)
{
    TSymbolTable table;
    int number = 1;
    for (const TSymbolSlot& slot : slots)
        table.Slot(number++) = slot;
    return table;
}

// Slot k holds the k-th capital letter and "glyph<k>".
TSymbolTable FullTable()
{
    TSymbolTable table;
    for (int k = 1; k <= TSymbolTable::SlotCount; ++k)
        table.Slot(k)
            = { std::string(1, static_cast<char>('A' + k - 1)), "glyph" + std::to_string(k) };
    return table;
}

TSymbolTable FullSymbolsOnly()
{
    TSymbolTable table = FullTable();
    for (int k = 1; k <= TSymbolTable::SlotCount; ++k)
        table.Slot(k).ImageName.clear();
    return table;
}

// The prompts of Set all up to the count-th: the symbol and the image name of slot 1, then of
// slot 2, and so on.
Questions SetAllQuestions(int count)
{
    Questions asked;
    for (int i = 0; i < count; ++i)
        asked.push_back(
            { Caption + " " + std::to_string(i / 2 + 1), i % 2 == 0 ? SymbolPrompt : ImagePrompt });
    return asked;
}

std::string EmptyListing()
{
    std::string listing;
    for (int k = 1; k <= 15; ++k) {
        listing += k < 10 ? "0" : "";
        listing += std::to_string(k) + ":  " + (k < 15 ? "\r\n" : "");
    }
    return listing;
}

TEST(SetOneSymbolTest, PlacesWhatIsEnteredByThePlacingRule)
{
    const TSymbolTable oneSlot = TableOf({ { "a", "glyph_a" } });
    TSymbolTable fullSymbolsWithPic = FullSymbolsOnly();
    fullSymbolsWithPic.Slot(1).ImageName = "pic";
    const struct
    {
        const char* Name;
        TSymbolTable Before;
        tessograph::Answers Answers;
        TSymbolTable After;
    } cases[] = {
        { "pair into an empty table", {}, { "a", "glyph_a" }, oneSlot },
        { "cancelled at both prompts", oneSlot, { std::nullopt, std::nullopt }, oneSlot },
        { "symbol cancelled, image name placed alone", oneSlot, { std::nullopt, "pic" },
            TableOf({ { "a", "glyph_a" }, { "", "pic" } }) },
        { "image name cancelled", {}, { "a", std::nullopt }, TableOf({ { "a", "" } }) },
        { "empty symbol, image name beside the next symbol",
            TableOf({ { "a", "glyph_a" }, { "b", "" } }), { "", "glyph_b" },
            TableOf({ { "a", "glyph_a" }, { "b", "glyph_b" } }) },
        { "symbol already in slot 1", oneSlot, { "a", "other" },
            TableOf({ { "a", "glyph_a" }, { "", "other" } }) },
        { "full symbol column", FullSymbolsOnly(), { "z", "pic" }, fullSymbolsWithPic },
        { "full columns", FullTable(), { "z", "pic" }, FullTable() },
        { "Cyrillic letter is one character", {}, { "Я", "Ящик" },
            TableOf({ { "\xDF", "\xDF\xF9\xE8\xEA" } }) },
    };
    const Questions bothPrompts = { { Caption, SymbolPrompt }, { Caption, ImagePrompt } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedDialogs dialogs;
        dialogs.Texts.assign(c.Answers.begin(), c.Answers.end());
        TSymbolTable table = c.Before;
        SetOneSymbol(table, dialogs);
        EXPECT_EQ(table, c.After);
        EXPECT_EQ(dialogs.TextQuestions, bothPrompts);
        EXPECT_TRUE(dialogs.Messages.empty());
    }
}

TEST(SetOneSymbolTest, SymbolOfTwoOrMoreCharactersEndsTheCommandWithAMessage)
{
    const TSymbolTable before = TableOf({ { "a", "glyph_a" } });
    for (const std::string symbol : { "ab", "aa", "Яд", "a " }) {
        SCOPED_TRACE(symbol);
        ScriptedDialogs dialogs;
        dialogs.Texts = { symbol, "never asked" };
        TSymbolTable table = before;
        SetOneSymbol(table, dialogs);
        EXPECT_EQ(table, before);
        EXPECT_EQ(dialogs.TextQuestions, (Questions { { Caption, SymbolPrompt } }));
        EXPECT_EQ(dialogs.Messages, std::vector<std::string> { TooLong });
    }
}

TEST(SetAllSymbolsTest, FillsTheTableSlotBySlotUntilCancelOrTheLastSlot)
{
    Answers allFifteen;
    for (int k = 1; k <= TSymbolTable::SlotCount; ++k) {
        allFifteen.push_back(FullTable().Slot(k).Symbol);
        allFifteen.push_back(FullTable().Slot(k).ImageName);
    }
    allFifteen.push_back("never asked");
    const struct
    {
        const char* Name;
        tessograph::Answers Answers;
        TSymbolTable After;
        int Asked;
        std::vector<std::string> Messages;
    } cases[] = {
        { "cancelled at the first prompt", { std::nullopt }, {}, 1, {} },
        { "two characters at slot 3", { "a", "pa", "b", "pb", "cd", "never asked" },
            TableOf({ { "a", "pa" }, { "b", "pb" } }), 5, { TooLong } },
        { "cancelled at the image prompt of slot 5",
            { "a", "pa", "b", "pb", "c", "pc", "d", "pd", "e", std::nullopt },
            TableOf({ { "a", "pa" }, { "b", "pb" }, { "c", "pc" }, { "d", "pd" }, { "e", "" } }),
            10, {} },
        { "empty symbol with an image name", { "", "pic", std::nullopt },
            TableOf({ { "", "pic" } }), 3, {} },
        { "empty image name leaves a gap", { "a", "", "b", "pb", std::nullopt },
            TableOf({ { "a", "" }, { "b", "pb" } }), 5, {} },
        { "same symbol twice", { "a", "p1", "a", "p2", std::nullopt },
            TableOf({ { "a", "p1" }, { "a", "p2" } }), 5, {} },
        { "Cyrillic letter is one character", { "Я", "Ящик", std::nullopt },
            TableOf({ { "\xDF", "\xDF\xF9\xE8\xEA" } }), 3, {} },
        { "all fifteen slots", allFifteen, FullTable(), 30, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedDialogs dialogs;
        dialogs.Texts.assign(c.Answers.begin(), c.Answers.end());
        // Entries of before must not survive: the command starts from an empty table.
        TSymbolTable table = TableOf({ { "#", "old" }, { "$", "old" }, { "%", "old" } });
        table.Slot(15) = { "&", "old" };
        SetAllSymbols(table, dialogs);
        EXPECT_EQ(table, c.After);
        EXPECT_EQ(dialogs.TextQuestions, SetAllQuestions(c.Asked));
        EXPECT_EQ(dialogs.Messages, c.Messages);
    }
}

// Prompts speak UTF-8 and the table holds Windows-1251; what the code page lacks becomes "?".
TEST(SymbolPromptTest, EntriesAreStoredAsWindows1251AndListedAsTyped)
{
    const struct
    {
        const char* Typed;
        const char* Stored;
        const char* Listed;
    } cases[] = {
        { "Я", "\xDF", "Я" },
        { "ё", "\xB8", "ё" },
        { "€", "\x88", "€" },
        { "中", "?", "?" },
        { "😀", "?", "?" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        ScriptedDialogs dialogs;
        dialogs.Texts = { c.Typed, std::string("x") + c.Typed };
        TSymbolTable table;
        SetOneSymbol(table, dialogs);
        EXPECT_EQ(table, TableOf({ { c.Stored, std::string("x") + c.Stored } }));
        ViewSymbols(table, dialogs);
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0],
            "01: " + std::string(c.Listed) + " x" + c.Listed + EmptyListing().substr(5));
    }
}

TEST(ViewSymbolsTest, ShowsTheListingInOneMessage)
{
    const struct
    {
        const char* Name;
        TSymbolTable Table;
        std::string Shown;
    } cases[] = {
        { "new table", {}, EmptyListing() },
        { "entries", TableOf({ { "a", "glyph a" }, { "", "only image" } }),
            "01: a glyph a\r\n02:  only image" + EmptyListing().substr(12) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedDialogs dialogs;
        ViewSymbols(c.Table, dialogs);
        EXPECT_EQ(dialogs.Messages, std::vector<std::string> { c.Shown });
        EXPECT_TRUE(dialogs.TextQuestions.empty());
    }
}

TEST(EraseAllSymbolsTest, EmptiesTheTableOnlyWhenTheUserAgrees)
{
    const struct
    {
        const char* Name;
        bool Answer;
        TSymbolTable After;
    } cases[] = {
        { "yes", true, {} },
        { "no", false, FullTable() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedDialogs dialogs;
        dialogs.Confirmations = { c.Answer };
        TSymbolTable table = FullTable();
        EraseAllSymbols(table, dialogs);
        EXPECT_EQ(table, c.After);
        EXPECT_EQ(
            dialogs.Questions, std::vector<std::string> { "Стереть дополнительные символы?" });
        EXPECT_TRUE(dialogs.Messages.empty());
    }
}

class TableFileCommandsTest : public testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryFolder m_folder;
    ScriptedDialogs m_dialogs;
};

TEST_F(TableFileCommandsTest, SaveWritesOneFileWithTheTableExtension)
{
    const struct
    {
        const char* Confirmed;
        const char* Written;
    } cases[] = {
        { "tab", "tab.tblsmbl" },
        { "tab.TBLSMBL", "tab.TBLSMBL.tblsmbl" },
        { "tab.ini", "tab.ini.tblsmbl" },
        { "tab.tblsmbl", "tab.tblsmbl" },
    };
    const TSymbolTable table = FullTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Confirmed);
        fs::remove_all(m_folder.Path());
        fs::create_directory(m_folder.Path());
        ScriptedDialogs dialogs;
        dialogs.FileNames = { PathOf(c.Confirmed) };
        SaveTable(table, dialogs);
        EXPECT_EQ(dialogs.FileNameQuestions,
            (std::vector<ScriptedDialogs::FileNameQuestion> { { FileDialog::Save, TableFilter } }));
        EXPECT_EQ(FilesInFolder(), std::vector<std::string> { c.Written });
        EXPECT_EQ(LoadSymbolTableFile(PathOf(c.Written)), table);
    }
}

TEST_F(TableFileCommandsTest, SaveIntoAMissingFolderNamesTheFullPath)
{
    m_dialogs.FileNames = { PathOf("missing/tab") };
    EXPECT_EQ(ErrorOf([&] { SaveTable(FullTable(), m_dialogs); }),
        "Unable to write to " + PathOf("missing/tab.tblsmbl"));
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(TableFileCommandsTest, LoadReadsTheConfirmedNameAsItIs)
{
    // The name with the extension appended holds another table, which must not be read.
    SaveSymbolTableFile(PathOf("tab.ini"), FullTable());
    SaveSymbolTableFile(PathOf("tab.ini.tblsmbl"), TableOf({ { "x", "wrong" } }));
    m_dialogs.FileNames = { PathOf("tab.ini") };
    TSymbolTable table = TableOf({ { "a", "before" } });
    LoadTable(table, m_dialogs);
    EXPECT_EQ(table, FullTable());
    EXPECT_EQ(m_dialogs.FileNameQuestions,
        (std::vector<ScriptedDialogs::FileNameQuestion> { { FileDialog::Open, TableFilter } }));
}

TEST_F(TableFileCommandsTest, LoadOfAFileThatCannotBeOpenedKeepsTheTable)
{
    SaveSymbolTableFile(PathOf("tab.tblsmbl"), FullTable());
    m_dialogs.FileNames = { PathOf("tab") };
    const TSymbolTable before = TableOf({ { "a", "before" } });
    TSymbolTable table = before;
    EXPECT_EQ(ErrorOf([&] { LoadTable(table, m_dialogs); }), "Cannot open file " + PathOf("tab"));
    EXPECT_EQ(table, before);
}

TEST_F(TableFileCommandsTest, CancelledDialogsChangeNothing)
{
    SaveSymbolTableFile(PathOf("tab.tblsmbl"), FullTable());
    const std::string file = ReadFileBytes(PathOf("tab.tblsmbl"));
    const TSymbolTable before = TableOf({ { "a", "before" } });
    TSymbolTable table = before;
    // Nothing is reported: a command reports by throwing, which the window's guard shows.
    EXPECT_EQ(ErrorOf([&] { SaveTable(table, m_dialogs); }), "no error");
    EXPECT_EQ(ErrorOf([&] { LoadTable(table, m_dialogs); }), "no error");
    EXPECT_EQ(table, before);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string> { "tab.tblsmbl" });
    EXPECT_EQ(ReadFileBytes(PathOf("tab.tblsmbl")), file);
    EXPECT_EQ(m_dialogs.FileNameQuestions,
        (std::vector<ScriptedDialogs::FileNameQuestion> {
            { FileDialog::Save, TableFilter }, { FileDialog::Open, TableFilter } }));
}

} // namespace
} // namespace tessograph
