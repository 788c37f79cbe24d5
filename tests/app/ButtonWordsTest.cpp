#include "ModalDialog.h"
#include "QtDialogs.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace tessograph {
namespace {

// A desktop theme that words every button its own way, as a GTK theme marks access keys in
// "&OK" and "&Cancel". Qt's own theme asks the translators for its standard buttons' words,
// so this stands in for any theme; where a dialog kept a word of Qt's or the theme's, the
// test sees this one.
class ThemeWords : public QTranslator
{
public:
    ThemeWords() { QCoreApplication::installTranslator(this); }
    ~ThemeWords() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const std::map<std::pair<QString, QString>, QString> Words = {
            { { QStringLiteral("QPlatformTheme"), QStringLiteral("OK") }, QStringLiteral("&OK") },
            { { QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel") },
                QStringLiteral("&Cancel") },
            { { QStringLiteral("QPlatformTheme"), QStringLiteral("&Yes") }, QStringLiteral("Yes") },
            { { QStringLiteral("QPlatformTheme"), QStringLiteral("&No") }, QStringLiteral("No") },
            { { QStringLiteral("QFileDialog"), QStringLiteral("&Open") }, QStringLiteral("Open") },
            { { QStringLiteral("QFileDialog"), QStringLiteral("&Save") }, QStringLiteral("Save") },
        };
        const auto word
            = Words.find({ QString::fromLatin1(context), QString::fromLatin1(sourceText) });
        return word == Words.end() ? QString() : word->second;
    }
};

TEST(ButtonWordsTest, EveryDialogWordsItsButtonsItselfWhateverTheTheme)
{
    const ThemeWords theme;
    // Windows that were open when the words changed take them in now, not in the middle of a
    // dialog below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QtDialogs dialogs;
    const QStringList ok { QStringLiteral("OK") };
    const QStringList okCancel { QStringLiteral("Cancel"), QStringLiteral("OK") };
    const struct
    {
        const char* Name;
        std::function<void()> Show;
        QStringList Words;
    } rows[] = {
        { "Message", [&] { dialogs.ShowMessage("text"); }, ok },
        { "Error", [&] { dialogs.ShowError("text"); }, ok },
        { "TextPrompt", [&] { dialogs.AskText("caption", "prompt"); }, okCancel },
        { "Confirmation", [&] { dialogs.Confirm("question?"); },
            { QStringLiteral("&No"), QStringLiteral("&Yes") } },
        { "OpenFile", [&] { dialogs.AskFileName(FileDialog::Open, "Text|*.txt"); },
            { QStringLiteral("&Open"), QStringLiteral("Cancel") } },
        { "SaveFile", [&] { dialogs.AskFileName(FileDialog::Save, "Text|*.txt"); },
            { QStringLiteral("&Save"), QStringLiteral("Cancel") } },
        { "Font", [&] { dialogs.AskFont({ .Family = "Arial", .PixelSize = 13, .Colour = {} }); },
            okCancel },
        { "Colour", [&] { dialogs.AskColour(OpaquePixel(0, 0, 0)); }, okCancel },
        { "Folder", [&] { dialogs.AskFolder("prompt", ""); }, okCancel },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QStringList words;
        WhileModalOpen(row.Show, [&](QWidget* dialog) {
            words = ButtonWords(dialog);
            dialog->close();
        });
        EXPECT_EQ(words, row.Words);
    }
}

} // namespace
} // namespace tessograph
