#include "QtDialogs.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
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

// Shows a box and reads it once it is up, then presses the key; whatever is still open after
// five seconds is closed, so that no test can hang.
SeenBox ShowAndPress(const std::function<void()>& show, Qt::Key key)
{
    SeenBox seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll.stop();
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
        for (const QPushButton* button : box->findChildren<QPushButton*>())
            seen.buttons << button->text();
        seen.centre = box->frameGeometry().center();
        QTest::keyClick(box, key);
        seen.closedByKey = !box->isVisible();
    });
    poll.start(10);
    QTimer::singleShot(5000, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    show();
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
