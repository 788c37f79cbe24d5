#include "BmpBytes.h"
#include "Cp1251TextEdit.h"
#include "ImageView.h"
#include "ModalDialog.h"
#include "QtDialogs.h"
#include "QtPrinters.h"
#include "RunSettingsFolder.h"
#include "TestFiles.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>

namespace tessograph {
namespace {

// What a file dialog showed when it came up.
struct SeenDialog
{
    QString Title;
    QString NameBox;
    QString Folder;
    QStringList Filters;
    QStringList Patterns;
};

struct DialogRun
{
    std::optional<std::string> Answer;
    SeenDialog Seen;
    // Any box that opened over the file dialog, such as a question before replacing a file.
    bool OtherBoxOpened = false;
};

QLineEdit* NameBox(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

SeenDialog See(QFileDialog& dialog)
{
    SeenDialog seen;
    seen.Title = dialog.windowTitle();
    seen.NameBox = NameBox(dialog)->text();
    seen.Folder = dialog.directory().absolutePath();
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; i < types->count(); ++i)
        seen.Filters << types->itemText(i);
    seen.Patterns = dialog.findChild<QFileSystemModel*>()->nameFilters();
    return seen;
}

// Runs show and, once a file dialog is up and has taken in its folder (it ignores typing for a
// moment after it opens), reads it and hands it to act.
DialogRun WithFileDialog(
    const std::function<void()>& show, const std::function<void(QFileDialog&)>& act)
{
    using namespace std::chrono_literals;
    DialogRun run;
    WhileModalOpen(show,
        [&](QWidget* modal) {
            auto& dialog = static_cast<QFileDialog&>(*modal);
            run.Seen = See(dialog);
            act(dialog);
        },
        { .Wanted = [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
            .Settle = 400ms,
            .GiveUp = 10s,
            .OtherOpened = &run.OtherBoxOpened });
    return run;
}

DialogRun RunFileDialog(QtDialogs& dialogs, FileDialog kind, const std::string& filter,
    const std::function<void(QFileDialog&)>& act)
{
    std::optional<std::string> answer;
    DialogRun run = WithFileDialog([&] { answer = dialogs.AskFileName(kind, filter); }, act);
    run.Answer = answer;
    return run;
}

// Clicks Open or Save, which a name the dialog does not take leaves enabled or not.
void Confirm(QFileDialog& dialog)
{
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->click();
    }
}

void Cancel(QFileDialog& dialog)
{
    dialog.reject();
}

std::function<void(QFileDialog&)> Enter(const QString& name)
{
    return [name](QFileDialog& dialog) {
        NameBox(dialog)->setText(name);
        Confirm(dialog);
    };
}

std::function<void(QFileDialog&)> EnterAndCancel(const QString& name)
{
    return [name](QFileDialog& dialog) {
        NameBox(dialog)->setText(name);
        dialog.reject();
    };
}

class FileDialogsTest : public testing::Test
{
protected:
    QString PathOf(const char* name) const { return QString::fromStdString(m_folder.PathOf(name)); }
    QString Folder() const { return QString::fromStdString(m_folder.Path().string()); }

    TemporaryFolder m_folder;
    QtDialogs m_dialogs;
};

TEST_F(FileDialogsTest, EachDialogShowsTheNameLastConfirmedInItByAnyCommand)
{
    const std::string doc = m_folder.PathOf("doc.txt");
    DialogRun run = RunFileDialog(
        m_dialogs, FileDialog::Save, "Текстовые файлы (.txt)|*.txt|", Enter(PathOf("doc.txt")));
    EXPECT_EQ(run.Answer, doc);

    run = RunFileDialog(m_dialogs, FileDialog::Save, "Изображение bmp (.bmp)|*.bmp|", Confirm);
    EXPECT_EQ(run.Seen.NameBox, QStringLiteral("doc.txt"))
        << "a filter of another extension must not rewrite the name";
    EXPECT_EQ(run.Seen.Folder, Folder());
    EXPECT_EQ(run.Answer, doc) << "confirmed unchanged";

    run = RunFileDialog(m_dialogs, FileDialog::Save, "Изображение bmp (.bmp)|*.bmp|",
        EnterAndCancel(PathOf("other.bmp")));
    EXPECT_EQ(run.Answer, std::nullopt);
    run = RunFileDialog(m_dialogs, FileDialog::Save, "Текстовые файлы (.txt)|*.txt|", Cancel);
    EXPECT_EQ(run.Seen.NameBox, QStringLiteral("doc.txt")) << "Cancel keeps the name";
    EXPECT_EQ(run.Seen.Folder, Folder());

    run = RunFileDialog(m_dialogs, FileDialog::Open, "Текстовые файлы|*.txt", Cancel);
    EXPECT_EQ(run.Seen.NameBox, QString()) << "the open dialog has its own name";
}

int FileDialogCount()
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<const QFileDialog*>(widget) != nullptr;
    return count;
}

// Made at the first use, so that the window does not wait for them at start-up, and then kept:
// a dialog made anew would lose what the user did to it, such as its folder history.
TEST_F(FileDialogsTest, EachDialogIsMadeAtItsFirstUseAndKeptForTheRun)
{
    const int before = FileDialogCount();
    QtDialogs dialogs;
    EXPECT_EQ(FileDialogCount(), before) << "none made before it is needed";

    std::map<FileDialog, QPointer<QFileDialog>> first;
    for (const FileDialog kind : { FileDialog::Open, FileDialog::Save, FileDialog::Open }) {
        SCOPED_TRACE(kind == FileDialog::Open ? "Open" : "Save");
        QFileDialog* shown = nullptr;
        RunFileDialog(dialogs, kind, "Текстовые файлы|*.txt", [&](QFileDialog& dialog) {
            shown = &dialog;
            dialog.reject();
        });
        if (!first.contains(kind))
            first[kind] = shown;
        // A dialog made anew for each use would have taken the first one with it.
        EXPECT_EQ(first[kind].data(), shown);
    }
    EXPECT_NE(first[FileDialog::Open], first[FileDialog::Save]);
    EXPECT_EQ(FileDialogCount(), before + 2);
}

// Points HOME at a folder of the test's own while it lives.
class TemporaryHome
{
public:
    TemporaryHome() { qputenv("HOME", QByteArray(m_folder.Path().c_str())); }
    ~TemporaryHome()
    {
        if (m_saved)
            qputenv("HOME", *m_saved);
        else
            qunsetenv("HOME");
    }
    QString Path() const { return QString::fromStdString(m_folder.Path().string()); }

private:
    std::optional<QByteArray> m_saved
        = qEnvironmentVariableIsSet("HOME") ? std::optional(qgetenv("HOME")) : std::nullopt;
    TemporaryFolder m_folder;
};

// The installed program works in its install folder, which holds none of the user's files.
TEST_F(FileDialogsTest, EachDialogOpensInTheHomeFolderUntilAPathIsConfirmedInIt)
{
    const TemporaryHome home;
    const auto visitAndCancel = [this](QFileDialog& dialog) {
        dialog.setDirectory(Folder());
        dialog.reject();
    };
    for (const FileDialog kind : { FileDialog::Open, FileDialog::Save }) {
        SCOPED_TRACE(kind == FileDialog::Open ? "Open" : "Save");
        const DialogRun first
            = RunFileDialog(m_dialogs, kind, "Текстовые файлы|*.txt", visitAndCancel);
        EXPECT_EQ(first.Seen.Folder, home.Path());
        const DialogRun afterCancel
            = RunFileDialog(m_dialogs, kind, "Текстовые файлы|*.txt", Enter(PathOf("doc.txt")));
        EXPECT_EQ(afterCancel.Seen.Folder, home.Path()) << "a folder visited is no choice";
        const DialogRun afterOk = RunFileDialog(m_dialogs, kind, "Текстовые файлы|*.txt", Cancel);
        EXPECT_EQ(afterOk.Seen.Folder, Folder());
    }
}

TEST_F(FileDialogsTest, CancelBeforeAnyConfirmationLeavesTheNameBoxEmpty)
{
    for (const FileDialog kind : { FileDialog::Open, FileDialog::Save }) {
        SCOPED_TRACE(kind == FileDialog::Open ? "Open" : "Save");
        RunFileDialog(m_dialogs, kind, "Текстовые файлы|*.txt", EnterAndCancel(PathOf("typed")));
        const DialogRun run = RunFileDialog(m_dialogs, kind, "Текстовые файлы|*.txt", Cancel);
        EXPECT_EQ(run.Seen.NameBox, QString());
        EXPECT_EQ(run.Answer, std::nullopt);
    }
}

TEST_F(FileDialogsTest, AnyNameIsConfirmedAsTypedWithoutAQuestion)
{
    WriteFileBytes(m_folder.Path() / "old.txt", "old");
    const struct
    {
        const char* Name;
        FileDialog Kind;
        const char* File;
        const char* Title;
    } rows[] = {
        { "OpenMissingFile", FileDialog::Open, "missing.txt", "Open" },
        { "OpenWithoutExtension", FileDialog::Open, "missing", "Open" },
        { "SaveOverExistingFile", FileDialog::Save, "old.txt", "Save As" },
        { "SaveWithoutExtension", FileDialog::Save, "new", "Save As" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QtDialogs dialogs;
        const DialogRun run = RunFileDialog(
            dialogs, row.Kind, "Текстовые файлы (.txt)|*.txt|", Enter(PathOf(row.File)));
        EXPECT_EQ(run.Seen.Title, QString::fromUtf8(row.Title));
        EXPECT_EQ(run.Answer, m_folder.PathOf(row.File));
        EXPECT_FALSE(run.OtherBoxOpened);
    }
    EXPECT_EQ(ReadFileBytes(m_folder.Path() / "old.txt"), "old");
}

TEST_F(FileDialogsTest, FilterEntriesShowTheirDescriptionsAsGiven)
{
    const struct
    {
        const char* Name;
        std::string Filter;
        QStringList Shown;
        // The files listed are those of the first entry.
        QStringList Patterns;
    } rows[] = {
        { "OpenText", "Текстовые файлы|*.txt", { QStringLiteral("Текстовые файлы") },
            { QStringLiteral("*.txt") } },
        { "SaveText", "Текстовые файлы (.txt)|*.txt|", { QStringLiteral("Текстовые файлы (.txt)") },
            { QStringLiteral("*.txt") } },
        { "SaveImage", "Изображение bmp (.bmp)|*.bmp|",
            { QStringLiteral("Изображение bmp (.bmp)") }, { QStringLiteral("*.bmp") } },
        { "TwoEntries", "Первый|*.a|Второй|*.b|",
            { QStringLiteral("Первый"), QStringLiteral("Второй") }, { QStringLiteral("*.a") } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const FileDialog kind : { FileDialog::Open, FileDialog::Save }) {
            const DialogRun run = RunFileDialog(m_dialogs, kind, row.Filter, Cancel);
            EXPECT_EQ(run.Seen.Filters, row.Shown);
            EXPECT_EQ(run.Seen.Patterns, row.Patterns);
        }
    }
}

// The name box shows the name as it was confirmed, before the command added its extension.
TEST_F(FileDialogsTest, SaveImageOffersTheNameUnderWhichTheTextWasSaved)
{
    const struct
    {
        const char* Name;
        const char* Confirmed;
        const char* Text;
        const char* Image;
    } rows[] = {
        { "WithExtension", "doc.txt", "doc.txt", "doc.txt.bmp" },
        { "WithoutExtension", "doc", "doc.txt", "doc.bmp" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const TemporaryFolder folder;
        QtDialogs dialogs;
        TForm1 form(dialogs, [] {});
        form.Timer1->stop();
        form.State.GlyphFolder = folder.PathOf("no glyphs");
        form.Memo1->SetCp1251Text("A");
        form.Button1Click();
        WithFileDialog([&] { form.Button5Click(); },
            Enter(QString::fromStdString(folder.PathOf(row.Confirmed))));
        const DialogRun run = WithFileDialog([&] { form.Button2Click(); }, Confirm);
        EXPECT_EQ(run.Seen.NameBox, QString::fromUtf8(row.Confirmed));
        EXPECT_FALSE(run.OtherBoxOpened) << "no error box";
        EXPECT_EQ(ReadFileBytes(folder.Path() / row.Text), "A");
        EXPECT_EQ(ReadFileBytes(folder.Path() / row.Image),
            EncodeBmp(*std::as_const(*form.Image1).Picture()));
    }
}

// The files below a folder with their content, to see that nothing was added or changed.
std::map<std::string, std::string> FilesBelow(const QString& folder)
{
    std::map<std::string, std::string> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        file.open(QIODevice::ReadOnly);
        files[file.fileName().toStdString()] = file.readAll().toStdString();
    }
    return files;
}

class RunSettingsFolderTest : public testing::Test
{
protected:
    // Qt's own place for the user's settings again, for the tests that follow.
    void TearDown() override
    {
        for (const QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
            QSettings::setPath(format, QSettings::UserScope, m_userConfig);
    }

    const QString m_userConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    TemporaryFolder m_folder;
};

TEST_F(RunSettingsFolderTest, DialogHistoryStaysInTheRunsOwnFolderAndGoesWithIt)
{
    const std::map<std::string, std::string> before = FilesBelow(m_userConfig);
    QString settingsFile;
    {
        const RunSettingsFolder settingsFolder;
        settingsFile = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
        {
            QtDialogs dialogs;
            const DialogRun run = RunFileDialog(dialogs, FileDialog::Save, "Текстовые файлы|*.txt",
                Enter(QString::fromStdString(m_folder.PathOf("doc.txt"))));
            EXPECT_EQ(run.Answer, m_folder.PathOf("doc.txt"));
        }
        EXPECT_FALSE(settingsFile.startsWith(m_userConfig));
        EXPECT_TRUE(QFile::exists(settingsFile)) << "the dialogs wrote their history";
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(settingsFile).path()));
    EXPECT_EQ(FilesBelow(m_userConfig), before);
}

} // namespace
} // namespace tessograph
