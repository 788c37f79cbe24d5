#include "BmpBytes.h"
#include "Cp1251TextEdit.h"
#include "FormFixture.h"
#include "ImageView.h"
#include "TestFiles.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace tessograph {
namespace {

using Question = ScriptedDialogs::FileNameQuestion;
using Handler = void (TForm1::*)();

const Question OpenText { FileDialog::Open, "Текстовые файлы|*.txt" };
const Question SaveText { FileDialog::Save, "Текстовые файлы (.txt)|*.txt|" };
const Question SaveImage { FileDialog::Save, "Изображение bmp (.bmp)|*.bmp|" };

// The form of the program with a folder for the files of each test, converting without glyphs.
class DocumentCommandsTest : public FormTest
{
protected:
    DocumentCommandsTest()
    {
        m_form.Timer1->stop();
        m_form.State.GlyphFolder = m_folder.PathOf("no glyphs");
    }

    // Runs the command with the name confirmed in its dialog.
    void Run(Handler command, const std::string& confirmed)
    {
        m_dialogs.FileNames.push_back(confirmed);
        (m_form.*command)();
    }

    void Convert(const char* text, const char* width, const char* height)
    {
        m_form.Memo1->SetCp1251Text(text);
        m_form.Edit2->setText(QString::fromUtf8(width));
        m_form.Edit3->setText(QString::fromUtf8(height));
        m_form.Button1Click();
    }

    const std::optional<Bitmap>& Picture() const
    {
        return static_cast<const ImageView*>(m_form.Image1)->Picture();
    }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder m_folder;
};

TEST_F(DocumentCommandsTest, EachCommandAsksItsDialogWithItsFilterAndCancelChangesNothing)
{
    const struct
    {
        const char* Name;
        Handler Command;
        Question Asked;
    } rows[] = {
        { "OpenText", &TForm1::Button3Click, OpenText },
        { "SaveText", &TForm1::Button5Click, SaveText },
        { "SaveImage", &TForm1::Button2Click, SaveImage },
    };
    Convert("A", "3", "2");
    const Bitmap picture = Picture().value();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_dialogs.FileNameQuestions.clear();
        m_dialogs.FileNames.push_back(std::nullopt);
        (m_form.*row.Command)();
        EXPECT_EQ(m_dialogs.FileNameQuestions, std::vector<Question> { row.Asked });
        EXPECT_EQ(m_form.Memo1->Cp1251Text(), "A");
        EXPECT_EQ(Picture(), picture);
        EXPECT_TRUE(FilesInFolder().empty());
        EXPECT_TRUE(m_dialogs.Errors.empty());
    }
}

TEST_F(DocumentCommandsTest, ButtonsAndMenuItemsRunTheSameCommands)
{
    const struct
    {
        const char* Name;
        std::function<void()> Trigger;
        Question Asked;
    } rows[] = {
        { "Button3", [this] { m_form.Button3->click(); }, OpenText },
        { "txt2", [this] { m_form.txt2->trigger(); }, OpenText },
        { "Button5", [this] { m_form.Button5->click(); }, SaveText },
        { "txt3", [this] { m_form.txt3->trigger(); }, SaveText },
        { "Button2", [this] { m_form.Button2->click(); }, SaveImage },
        { "bmp1", [this] { m_form.bmp1->trigger(); }, SaveImage },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_dialogs.FileNameQuestions.clear();
        row.Trigger();
        EXPECT_EQ(m_dialogs.FileNameQuestions, std::vector<Question> { row.Asked });
    }
}

TEST_F(DocumentCommandsTest, SavedNamesEndInTheCommandsExtension)
{
    std::filesystem::create_directory(m_folder.Path() / "old.docs");
    const struct
    {
        const char* Name;
        Handler Command;
        const char* Confirmed;
        const char* Written;
    } rows[] = {
        { "TextWithoutExtension", &TForm1::Button5Click, "report", "report.txt" },
        { "TextWithItsExtension", &TForm1::Button5Click, "kept.txt", "kept.txt" },
        { "TextOtherLetterCase", &TForm1::Button5Click, "report.TXT", "report.TXT.txt" },
        { "TextEndingInADot", &TForm1::Button5Click, "report.", "report..txt" },
        { "TextDotInTheFolder", &TForm1::Button5Click, "old.docs/report", "old.docs/report.txt" },
        { "ImageWithoutExtension", &TForm1::Button2Click, "picture", "picture.bmp" },
        { "ImageWithItsExtension", &TForm1::Button2Click, "kept.bmp", "kept.bmp" },
        { "ImageNamedAsText", &TForm1::Button2Click, "doc.txt", "doc.txt.bmp" },
    };
    Convert("A", "3", "2");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Run(row.Command, m_folder.PathOf(row.Confirmed));
        EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.Path() / row.Written));
    }
    EXPECT_EQ(FilesInFolder(),
        (std::vector<std::string> { "doc.txt.bmp", "kept.bmp", "kept.txt", "old.docs",
            "picture.bmp", "report..txt", "report.TXT.txt", "report.txt" }))
        << "no file under the name as confirmed";
    EXPECT_TRUE(m_dialogs.Errors.empty());
}

TEST_F(DocumentCommandsTest, SaveTextWritesTheTextAreaExactlyOverAnyOldFile)
{
    const struct
    {
        const char* Name;
        std::string Text;
    } rows[] = {
        { "Empty", "" },
        { "OneLine", "ab" },
        { "NothingAfterTheLastLine", "ab\r\ncd" },
        { "EndingWithABreak", "ab\r\n" },
        { "EmptyLines", "\r\n\r\nab" },
        { "Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2 \xA0\xB8" },
    };
    const std::string path = m_folder.PathOf("doc.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteFileBytes(path, "an older and longer content\r\n");
        m_form.Memo1->SetCp1251Text(row.Text);
        Run(&TForm1::Button5Click, path);
        EXPECT_EQ(ReadFileBytes(path), row.Text);
        EXPECT_TRUE(m_dialogs.Errors.empty());
    }
}

TEST_F(DocumentCommandsTest, OpenTextReplacesTheTextAreaUpToTheFirstNul)
{
    const struct
    {
        const char* Name;
        std::string File;
        std::string Text;
    } rows[] = {
        { "CrLf", "ab\r\ncd", "ab\r\ncd" },
        { "LoneLf", "ab\ncd\n", "ab\r\ncd\r\n" },
        { "LoneCr", "ab\rcd", "ab\r\ncd" },
        { "LfThenCrIsTwoBreaks", "ab\n\rcd", "ab\r\n\r\ncd" },
        { "Empty", "", "" },
        { "NulCutsTheRest", std::string("ab\0cd\r\nef", 9), "ab" },
        { "NulFirst", std::string("\0ab", 3), "" },
    };
    const std::string path = m_folder.PathOf("doc.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_form.Memo1->SetCp1251Text("older text");
        WriteFileBytes(path, row.File);
        Run(&TForm1::Button3Click, path);
        EXPECT_EQ(m_form.Memo1->Cp1251Text(), row.Text);
        EXPECT_TRUE(m_dialogs.Errors.empty());
    }
}

TEST_F(DocumentCommandsTest, OpenedTextIsShownAsWindows1251)
{
    WriteFileBytes(m_folder.Path() / "doc.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB8");
    Run(&TForm1::Button3Click, m_folder.PathOf("doc.txt"));
    EXPECT_EQ(m_form.Memo1->toPlainText(), QStringLiteral("Привет\nё"));
}

TEST_F(DocumentCommandsTest, OpenTextThatCantBeReadKeepsTheTextArea)
{
    std::filesystem::create_directory(m_folder.Path() / "folder.txt");
    const char* rows[] = { "missing.txt", "no extension", "folder.txt" };
    for (const char* name : rows) {
        SCOPED_TRACE(name);
        m_form.Memo1->SetCp1251Text("kept\r\ntext");
        const std::string path = m_folder.PathOf(name);
        EXPECT_EQ(m_dialogs.ErrorsOf([&] { Run(&TForm1::Button3Click, path); }),
            std::vector<std::string> { "Cannot open file " + path + "." });
        EXPECT_EQ(m_form.Memo1->Cp1251Text(), "kept\r\ntext");
    }
}

TEST_F(DocumentCommandsTest, FailedSaveReportsTheFinalNameAndLeavesTheOldFile)
{
    Convert("A", "3", "2");
    const struct
    {
        const char* Name;
        Handler Command;
        const char* Confirmed;
        const char* Target;
        std::function<void(const std::filesystem::path&)> Prepare;
    } rows[] = {
        { "TextOverReadOnlyFile", &TForm1::Button5Click, "locked", "locked.txt",
            [](const std::filesystem::path& target) {
                WriteFileBytes(target, "old bytes");
                std::filesystem::permissions(target, std::filesystem::perms(0444));
            } },
        { "ImageOverReadOnlyFile", &TForm1::Button2Click, "locked.bmp", "locked.bmp",
            [](const std::filesystem::path& target) {
                WriteFileBytes(target, "old bytes");
                std::filesystem::permissions(target, std::filesystem::perms(0444));
            } },
        { "TextOverFolder", &TForm1::Button5Click, "folder.txt", "folder.txt",
            [](const std::filesystem::path& target) {
                std::filesystem::create_directory(target);
                WriteFileBytes(target / "inside", "old bytes");
            } },
        { "ImageOverFolder", &TForm1::Button2Click, "folder", "folder.bmp",
            [](const std::filesystem::path& target) {
                std::filesystem::create_directory(target);
                WriteFileBytes(target / "inside", "old bytes");
            } },
        { "TextInMissingFolder", &TForm1::Button5Click, "missing/doc", "missing/doc.txt",
            [](const std::filesystem::path&) {} },
    };
    // What stands at the target: a folder's file, a file's bytes, or nothing.
    const auto content = [](const std::filesystem::path& target) -> std::optional<std::string> {
        if (std::filesystem::is_directory(target))
            return ReadFileBytes(target / "inside");
        if (std::filesystem::exists(target))
            return ReadFileBytes(target);
        return std::nullopt;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::filesystem::path target = m_folder.Path() / row.Target;
        row.Prepare(target);
        const std::optional<std::string> before = content(target);
        EXPECT_EQ(m_dialogs.ErrorsOf([&] { Run(row.Command, m_folder.PathOf(row.Confirmed)); }),
            std::vector<std::string> { "Cannot create file " + target.string() + "." });
        EXPECT_EQ(content(target), before);
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "missing"));
}

enum class ImageFile
{
    None,
    Empty,
    OfThePicture,
};

TEST(SaveImageTest, WritesThePictureOnlyWhenThereIsOne)
{
    const struct
    {
        const char* Name;
        // Converted before saving unless null.
        const char* Text;
        const char* Width;
        const char* Height;
        ImageFile File;
    } rows[] = {
        { "BeforeAnyConversion", nullptr, nullptr, nullptr, ImageFile::None },
        { "AfterConvertingAnEmptyText", "", "3", "2", ImageFile::None },
        { "AfterAFailedImageCreation", "A", "-1", "2", ImageFile::None },
        { "AfterAZeroWidthConversion", "A", "0", "2", ImageFile::Empty },
        { "AfterAZeroHeightConversion", "A", "3", "0", ImageFile::Empty },
        { "AfterAConversion", "A", "3", "2", ImageFile::OfThePicture },
    };
    const TemporaryFolder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        ScriptedDialogs dialogs;
        TForm1 form(dialogs, [] {});
        form.Timer1->stop();
        form.State.GlyphFolder = folder.PathOf("no glyphs");
        if (row.Text) {
            form.Memo1->SetCp1251Text(row.Text);
            form.Edit2->setText(QString::fromUtf8(row.Width));
            form.Edit3->setText(QString::fromUtf8(row.Height));
            form.Button1Click();
        }
        const std::string path = folder.PathOf(std::string(row.Name) + ".bmp");
        dialogs.FileNames.push_back(path);
        EXPECT_EQ(dialogs.ErrorsOf([&] { form.Button2Click(); }), std::vector<std::string> {});
        EXPECT_EQ(dialogs.FileNameQuestions, std::vector<Question> { SaveImage });
        const std::optional<Bitmap>& picture = std::as_const(*form.Image1).Picture();
        switch (row.File) {
        case ImageFile::None:
            EXPECT_FALSE(std::filesystem::exists(path));
            break;
        case ImageFile::Empty:
            ASSERT_TRUE(std::filesystem::is_regular_file(path));
            EXPECT_EQ(std::filesystem::file_size(path), 0u);
            break;
        case ImageFile::OfThePicture:
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->Width(), 3);
            EXPECT_EQ(ReadFileBytes(path), EncodeBmp(*picture));
            break;
        }
    }
}

// Every byte but NUL goes from a file through the text area back to a file unchanged, except
// that lone CR and LF come back as CR LF.
TEST_F(DocumentCommandsTest, EveryByteButNulSurvivesOpenAndSave)
{
    std::string file;
    std::string saved;
    for (int byte = 1; byte < 256; ++byte) {
        file += static_cast<char>(byte);
        saved += byte == '\r' || byte == '\n' ? std::string("\r\n")
                                              : std::string(1, static_cast<char>(byte));
    }
    file += "\r\nlast line";
    saved += "\r\nlast line";
    WriteFileBytes(m_folder.Path() / "in.txt", file);
    Run(&TForm1::Button3Click, m_folder.PathOf("in.txt"));
    Run(&TForm1::Button5Click, m_folder.PathOf("out.txt"));
    EXPECT_TRUE(m_dialogs.Errors.empty());
    EXPECT_EQ(ReadFileBytes(m_folder.Path() / "out.txt"), saved);
}

} // namespace
} // namespace tessograph
