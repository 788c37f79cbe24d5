#include "BmpBytes.h"
#include "Cp1251.h"
#include "Cp1251TextEdit.h"
#include "FontChoicePrinter.h"
#include "GlyphFolder.h"
#include "ImageView.h"
#include "QtPrinters.h"
#include "ReferenceDraw.h"
#include "ScriptedDialogs.h"
#include "SettingsCommands.h"
#include "TestFiles.h"
#include "Unit1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {

namespace {

constexpr Pixel Red = OpaquePixel(0xFF, 0x00, 0x00);
constexpr Pixel Blue = OpaquePixel(0x00, 0x00, 0xFF);
const FontChoice DialogStartFont { .Family = "MS Sans Serif", .PixelSize = 11, .Colour = {} };

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

class SettingsTest : public testing::Test
{
protected:
    SettingsTest() { m_form.Timer1->stop(); }

    ScriptedDialogs m_dialogs;
    TForm1 m_form { m_dialogs, [] {} };
};

// The text area as the font command leaves it: its font and its text colour, the desktop's
// window-text colour when none was set.
struct ShownFont
{
    QString Family;
    int PixelSize;
    bool Bold;
    bool Italic;
    bool Underline;
    bool Strikeout;
    QColor Colour;
    bool ColourSet;
};

ShownFont ShownIn(const Cp1251TextEdit& memo)
{
    const QFont font = memo.document()->defaultFont();
    return { font.family(), font.pixelSize(), font.bold(), font.italic(), font.underline(),
        font.strikeOut(), memo.palette().color(QPalette::Text),
        memo.testAttribute(Qt::WA_SetPalette) };
}

ShownFont Expected(const FontChoice& font, const QWidget& memo)
{
    return { QString::fromStdString(font.Family), font.PixelSize, font.Bold, font.Italic,
        font.Underline, font.Strikeout,
        font.Colour ? QColor::fromRgb(*font.Colour)
                    : QApplication::palette(&memo).color(QPalette::Text),
        font.Colour.has_value() };
}

void ExpectShown(const ShownFont& shown, const ShownFont& expected)
{
    EXPECT_EQ(shown.Family, expected.Family);
    EXPECT_EQ(shown.PixelSize, expected.PixelSize);
    EXPECT_EQ(shown.Bold, expected.Bold);
    EXPECT_EQ(shown.Italic, expected.Italic);
    EXPECT_EQ(shown.Underline, expected.Underline);
    EXPECT_EQ(shown.Strikeout, expected.Strikeout);
    EXPECT_EQ(shown.Colour, expected.Colour);
    EXPECT_EQ(shown.ColourSet, expected.ColourSet);
}

TEST_F(SettingsTest, FontDialogOpensWithItsOwnFontNotTheTextAreas)
{
    m_form.Memo1->SetCp1251Text("text");
    const ShownFont before = ShownIn(*m_form.Memo1);
    EXPECT_EQ(before.Family, QStringLiteral("Arial"));
    EXPECT_EQ(before.PixelSize, 13);
    EXPECT_FALSE(before.ColourSet) << "the desktop's window-text colour";

    m_form.Button6Click();
    EXPECT_EQ(m_dialogs.FontsOpened, std::vector<FontChoice> { DialogStartFont });
    ExpectShown(ShownIn(*m_form.Memo1), before);
    EXPECT_EQ(m_form.FontDialog1, DialogStartFont) << "Cancel keeps the dialog's font";
}

// One run of the font command after another: each opens with what the one before kept.
TEST_F(SettingsTest, OkCopiesTheFontToTheTextAreaAndKeepsTheColourUnlessOneWasPicked)
{
    using FontChange = std::function<std::optional<FontChoice>(FontChoice)>;
    const struct
    {
        const char* Name;
        FontChange Change;
        FontChoice Kept;
    } rows[] = {
        { "FaceSizeAndBoldLeaveTheWindowTextColour",
            [](FontChoice font) {
                font.Family = "Arial";
                font.PixelSize = 16;
                font.Bold = true;
                return font;
            },
            { .Family = "Arial", .PixelSize = 16, .Bold = true, .Colour = {} } },
        { "CancelChangesNothing", [](FontChoice) { return std::nullopt; },
            { .Family = "Arial", .PixelSize = 16, .Bold = true, .Colour = {} } },
        { "PickedColourAndEffects",
            [](FontChoice font) {
                font.Bold = false;
                font.Italic = true;
                font.Underline = true;
                font.Strikeout = true;
                font.Colour = Red;
                return font;
            },
            { .Family = "Arial",
                .PixelSize = 16,
                .Italic = true,
                .Underline = true,
                .Strikeout = true,
                .Colour = Red } },
        { "AnotherFaceKeepsThePickedColour",
            [](FontChoice font) {
                font.Family = "DejaVu Serif";
                font.PixelSize = 20;
                font.Underline = false;
                return font;
            },
            { .Family = "DejaVu Serif",
                .PixelSize = 20,
                .Italic = true,
                .Strikeout = true,
                .Colour = Red } },
        { "CancelAfterAColourChangesNothing", [](FontChoice) { return std::nullopt; },
            { .Family = "DejaVu Serif",
                .PixelSize = 20,
                .Italic = true,
                .Strikeout = true,
                .Colour = Red } },
    };
    m_form.Memo1->SetCp1251Text("line one\r\nline two");
    FontChoice opened = DialogStartFont;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_dialogs.FontsOpened.clear();
        m_dialogs.FontChanges.push_back(row.Change);
        m_form.Button6Click();
        EXPECT_EQ(m_dialogs.FontsOpened, std::vector<FontChoice> { opened });
        EXPECT_EQ(m_form.FontDialog1, row.Kept);
        ExpectShown(ShownIn(*m_form.Memo1), Expected(row.Kept, *m_form.Memo1));
        opened = row.Kept;
    }
}

TEST_F(SettingsTest, ColourDialogOpensWithTheBackgroundColourAndOkSetsIt)
{
    const struct
    {
        const char* Name;
        std::optional<Pixel> Answer;
        Pixel Opened;
        Pixel Background;
    } rows[] = {
        { "FirstOpeningShowsBlack", Red, OpaquePixel(0, 0, 0), Red },
        { "CancelKeepsIt", std::nullopt, Red, Red },
        { "OkAgain", Blue, Red, Blue },
        { "CancelAfterTheSecondOk", std::nullopt, Blue, Blue },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_dialogs.ColoursOpened.clear();
        m_dialogs.Colours.push_back(row.Answer);
        m_form.Button4Click();
        EXPECT_EQ(m_dialogs.ColoursOpened, std::vector<Pixel> { row.Opened });
        EXPECT_EQ(m_form.State.BackgroundColor, row.Background);
    }
}

TEST_F(SettingsTest, NewBackgroundColourRedrawsNothingAndFillsTheNextConversion)
{
    const TemporaryFolder glyphs;
    const Bitmap glyph = PatternGlyph(3, 2, 0x10);
    WriteFileBytes(glyphs.Path() / "A.bmp", EncodeBmp(glyph));
    m_form.State.GlyphFolder = glyphs.Path().string();
    m_form.Memo1->SetCp1251Text("A");
    m_form.Edit2->setText(QStringLiteral("5"));
    m_form.Edit3->setText(QStringLiteral("3"));
    const auto expected = [&](Pixel background) {
        Bitmap picture = ReferenceFilled(5, 3, background);
        ReferenceDraw(picture, glyph, 0, 0);
        return picture;
    };
    const auto picture = [&] { return std::as_const(*m_form.Image1).Picture(); };

    m_form.Button1Click();
    ASSERT_EQ(picture(), expected(OpaquePixel(0, 0, 0)));

    m_dialogs.Colours.push_back(Red);
    m_form.Button4Click();
    EXPECT_EQ(picture(), expected(OpaquePixel(0, 0, 0))) << "nothing is redrawn at once";

    m_form.Button1Click();
    EXPECT_EQ(picture(), expected(Red));
    EXPECT_TRUE(m_dialogs.Errors.empty());
}

enum class Beside
{
    Nothing,
    Folder,
    File,
    LinkToFolder,
};

TEST_F(SettingsTest, GlyphFolderDialogPreselectsLettersBesideTheProgramAndOnlyOkReplacesIt)
{
    const std::string earlier = "/an/earlier/choice";
    const std::string chosen = "/some/chosen/folder";
    const struct
    {
        const char* Name;
        tessograph::Beside Beside;
        std::optional<std::string> Answer;
        bool Preselected;
        std::string GlyphFolder;
    } rows[] = {
        { "LettersBesideCancelKeepsTheEarlierFolder", Beside::Folder, std::nullopt, true, earlier },
        { "LettersBesideOk", Beside::Folder, chosen, true, chosen },
        { "NoLettersBesideCancelKeepsTheEarlierFolder", Beside::Nothing, std::nullopt, false,
            earlier },
        { "NoLettersBesideOk", Beside::Nothing, chosen, false, chosen },
        { "LettersIsAFileNotAFolder", Beside::File, std::nullopt, false, earlier },
        { "LettersLinksToAFolder", Beside::LinkToFolder, std::nullopt, true, earlier },
        { "RootFolderChosen", Beside::Folder, "/", true, "/" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const TemporaryFolder program;
        const std::filesystem::path letters = program.Path() / "letters";
        switch (row.Beside) {
        case Beside::Nothing:
            break;
        case Beside::Folder:
            std::filesystem::create_directory(letters);
            break;
        case Beside::File:
            WriteFileBytes(letters, "not a folder");
            break;
        case Beside::LinkToFolder:
            std::filesystem::create_directory(program.Path() / "glyphs");
            std::filesystem::create_directory_symlink(program.Path() / "glyphs", letters);
            break;
        }
        m_form.ProgramFolder = program.Path().string();
        m_form.State.GlyphFolder = earlier;
        m_dialogs.FolderQuestions.clear();
        m_dialogs.Folders.push_back(row.Answer);

        m_form.N19Click();
        const ScriptedDialogs::FolderQuestion asked { "Выберите директорию с нужным шрифтом",
            row.Preselected ? letters.string() : std::string() };
        EXPECT_EQ(m_dialogs.FolderQuestions, std::vector { asked });
        EXPECT_EQ(m_form.State.GlyphFolder, row.GlyphFolder);
    }
}

TEST_F(SettingsTest, ProgramFolderIsTheRunningFilesOwnWithLinksResolved)
{
    EXPECT_EQ(m_form.ProgramFolder,
        std::filesystem::canonical(
            QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString())
            .string());
}

TEST_F(SettingsTest, HelpShowsItsTwentyTwoLinesOf544Characters)
{
    const std::vector<std::string> lines = {
        "Программа работает только с ASCI символами!",
        "Unicode пока не поддерживается...",
        "",
        "Формат: Символ - Картинка",
        "",
        "ПРОПИСНЫЕ - буква.bmp",
        "строчные - s_буква.bmp",
        "? - question.bmp",
        ": - colon.bmp",
        "\" - quote.bmp",
        "/ - slash.bmp",
        "\\ - backslash.bmp",
        "* - star.bmp",
        "| - vertslash.bmp",
        "< - left.bmp",
        "> - right.bmp",
        "",
        "Отсутствующие дополнительные символы вводятся",
        "в соответствующем меню. Если при копировании и",
        "вставке текста появились кракозябры - переключите",
        "раскладку клавиатуры при копировании на русский",
        "язык (программа делает это сама при запуске)!",
    };
    m_form.N14Click();
    ASSERT_EQ(m_dialogs.Messages.size(), 1u);
    const std::string& shown = m_dialogs.Messages[0];
    EXPECT_EQ(Lines(shown), lines);
    // One byte per character in the program's code page, and nothing lost on the way there.
    EXPECT_EQ(Utf8ToCp1251(shown).size(), 544u);
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(shown)), shown);
}

TEST_F(SettingsTest, InformationShowsSevenLinesBeginningWithTheProgramAndItsVersion)
{
    m_form.N13Click();
    ASSERT_EQ(m_dialogs.Messages.size(), 1u);
    const std::string& shown = m_dialogs.Messages[0];
    const std::vector<std::string> lines = Lines(shown);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Tessograph ASCI edition  версия 1.0");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[4], "");
    for (const std::size_t filled : { 2u, 3u, 5u, 6u }) {
        SCOPED_TRACE(filled);
        EXPECT_FALSE(lines[filled].empty());
        EXPECT_EQ(lines[filled].find('\n'), std::string::npos);
    }
    EXPECT_NE(lines[5].find("2026 Tessograph contributors"), std::string::npos);
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(shown)), shown) << "every character in the code page";
}

} // namespace
} // namespace tessograph
