#include "QtDialogs.h"

#include "ModalDialog.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace tessograph {
namespace {

struct SeenBox
{
    QString Title;
    QString Text;
    bool Wraps = false;
    int TextWidth = 0;
    bool HasIcon = false;
    QStringList Buttons;
    QPoint Centre;
    bool ClosedByKey = false;
};

// Shows a box and reads it once it is up, then presses the key.
SeenBox ShowAndPress(const std::function<void()>& show, Qt::Key key)
{
    SeenBox seen;
    WhileModalOpen(show, [&](QWidget* box) {
        seen.Title = box->windowTitle();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                seen.HasIcon = true;
            } else {
                seen.Text = label->text();
                seen.Wraps = label->wordWrap();
                seen.TextWidth = label->width();
            }
        }
        seen.Buttons = ButtonWords(box);
        seen.Centre = box->frameGeometry().center();
        QTest::keyClick(box, key);
        seen.ClosedByKey = !box->isVisible();
    });
    return seen;
}

TEST(QtDialogsTest, BoxesAreCaptionedTessographWithOneOkThatEnterAndEscapeChoose)
{
    QtDialogs dialogs;
    const struct
    {
        const char* Name;
        std::function<void()> Show;
        Qt::Key Key;
        bool Icon;
    } rows[] = {
        { "MessageByEnter", [&] { dialogs.ShowMessage("line one\r\nline two"); }, Qt::Key_Return,
            false },
        { "MessageByEscape", [&] { dialogs.ShowMessage("line one\r\nline two"); }, Qt::Key_Escape,
            false },
        { "ErrorByEnter", [&] { dialogs.ShowError("line one\r\nline two"); }, Qt::Key_Enter, true },
        { "ErrorByEscape", [&] { dialogs.ShowError("line one\r\nline two"); }, Qt::Key_Escape,
            true },
    };
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const SeenBox seen = ShowAndPress(row.Show, row.Key);
        EXPECT_TRUE(seen.ClosedByKey);
        EXPECT_EQ(seen.Title, QStringLiteral("Tessograph"));
        EXPECT_EQ(seen.Text, QStringLiteral("line one\nline two"));
        EXPECT_FALSE(seen.Wraps);
        EXPECT_EQ(seen.HasIcon, row.Icon);
        EXPECT_EQ(seen.Buttons, QStringList { QStringLiteral("OK") });
        EXPECT_LE((seen.Centre - screenCentre).manhattanLength(), 4);
    }
}

TEST(QtDialogsTest, LongLinesWrapAtHalfTheScreenWidth)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "word ";
    const SeenBox seen = ShowAndPress([&] { QtDialogs().ShowMessage(text); }, Qt::Key_Return);
    EXPECT_TRUE(seen.Wraps);
    EXPECT_EQ(seen.TextWidth, QGuiApplication::primaryScreen()->geometry().width() / 2);
}

} // namespace
} // namespace tessograph
