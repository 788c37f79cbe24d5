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
    QString title;
    QString text;
    bool wraps = false;
    int textWidth = 0;
    bool hasIcon = false;
    QStringList buttons;
    QPoint centre;
    bool closedByKey = false;
};

// Shows a box and reads it once it is up, then presses the key.
SeenBox ShowAndPress(const std::function<void()>& show, Qt::Key key)
{
    SeenBox seen;
    WhileModalOpen(show, [&](QWidget* box) {
        seen.title = box->windowTitle();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                seen.hasIcon = true;
            } else {
                seen.text = label->text();
                seen.wraps = label->wordWrap();
                seen.textWidth = label->width();
            }
        }
        seen.buttons = ButtonWords(box);
        seen.centre = box->frameGeometry().center();
        QTest::keyClick(box, key);
        seen.closedByKey = !box->isVisible();
    });
    return seen;
}

TEST(QtDialogsTest, BoxesAreCaptionedTessographWithOneOkThatEnterAndEscapeChoose)
{
    QtDialogs dialogs;
    const struct
    {
        const char* name;
        std::function<void()> show;
        Qt::Key key;
        bool icon;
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
        SCOPED_TRACE(row.name);
        const SeenBox seen = ShowAndPress(row.show, row.key);
        EXPECT_TRUE(seen.closedByKey);
        EXPECT_EQ(seen.title, QStringLiteral("Tessograph"));
        EXPECT_EQ(seen.text, QStringLiteral("line one\nline two"));
        EXPECT_FALSE(seen.wraps);
        EXPECT_EQ(seen.hasIcon, row.icon);
        EXPECT_EQ(seen.buttons, QStringList { QStringLiteral("OK") });
        EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 4);
    }
}

TEST(QtDialogsTest, LongLinesWrapAtHalfTheScreenWidth)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "word ";
    const SeenBox seen = ShowAndPress([&] { QtDialogs().ShowMessage(text); }, Qt::Key_Return);
    EXPECT_TRUE(seen.wraps);
    EXPECT_EQ(seen.textWidth, QGuiApplication::primaryScreen()->geometry().width() / 2);
}

} // namespace
} // namespace tessograph
