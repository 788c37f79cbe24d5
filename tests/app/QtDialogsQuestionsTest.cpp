#include "ModalDialog.h"
#include "QtDialogs.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tessograph {
namespace {

QString DefaultButtonText(const QWidget* dialog)
{
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault())
            return button->text();
    }
    return {};
}

// One key per character, as QTest::keyClicks can't take Cyrillic.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void Press(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

TEST(QtDialogsQuestionsTest, TextPromptGivesTheFirstLineOfAtMost255CharactersOnOk)
{
    using DialogFinish = std::function<void(QWidget * dialog, QLineEdit * edit)>;
    const DialogFinish enter = [](QWidget*, QLineEdit* edit) { Press(edit, Qt::Key_Return); };
    const struct
    {
        const char* Name;
        std::function<void(QLineEdit*)> Input;
        DialogFinish Finish;
        std::optional<std::string> Given;
    } cases[] = {
        { "typed, Enter",
            [](QLineEdit* edit) { QTest::keyClicks(edit, QStringLiteral("glyph_a")); }, enter,
            "glyph_a" },
        { "typed, keypad Enter",
            [](QLineEdit* edit) { QTest::keyClicks(edit, QStringLiteral("glyph_a")); },
            [](QWidget*, QLineEdit* edit) { Press(edit, Qt::Key_Enter); }, "glyph_a" },
        { "nothing typed, Enter", [](QLineEdit*) {}, enter, "" },
        { "Cyrillic typed", [](QLineEdit* edit) { Type(edit, QStringLiteral("Ящик")); }, enter,
            "Ящик" },
        { "typed, Escape", [](QLineEdit* edit) { QTest::keyClicks(edit, QStringLiteral("a")); },
            [](QWidget*, QLineEdit* edit) { Press(edit, Qt::Key_Escape); }, std::nullopt },
        { "typed, closed", [](QLineEdit* edit) { QTest::keyClicks(edit, QStringLiteral("a")); },
            [](QWidget* dialog, QLineEdit*) { dialog->close(); }, std::nullopt },
        { "300 characters typed",
            [](QLineEdit* edit) { QTest::keyClicks(edit, QString(300, u'x')); }, enter,
            std::string(255, 'x') },
        { "300 characters pasted", [](QLineEdit* edit) { edit->insert(QString(300, u'x')); }, enter,
            std::string(255, 'x') },
        { "two lines pasted",
            [](QLineEdit* edit) { edit->insert(QStringLiteral("first\r\nsecond")); }, enter,
            "first" },
        { "line feed pasted", [](QLineEdit* edit) { edit->insert(QStringLiteral("one\ntwo")); },
            enter, "one" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString title;
        QString prompt;
        bool wraps = false;
        QString openedWith = QStringLiteral("not seen");
        int maxLength = 0;
        QStringList buttons;
        QString defaultButton;
        bool closed = false;
        const std::optional<std::string> given = WhileModalOpen(
            [] { return QtDialogs().AskText("Дополнительный символ 3", "Задайте имя картинки"); },
            [&](QWidget* dialog) {
                title = dialog->windowTitle();
                if (const auto* label = dialog->findChild<QLabel*>()) {
                    prompt = label->text();
                    wraps = label->wordWrap();
                }
                buttons = ButtonWords(dialog);
                defaultButton = DefaultButtonText(dialog);
                auto* edit = dialog->findChild<QLineEdit*>();
                if (!edit)
                    return;
                openedWith = edit->text();
                maxLength = edit->maxLength();
                c.Input(edit);
                c.Finish(dialog, edit);
                closed = !dialog->isVisible();
            });
        EXPECT_TRUE(closed);
        EXPECT_EQ(given, c.Given);
        EXPECT_EQ(title, QStringLiteral("Дополнительный символ 3"));
        EXPECT_EQ(prompt, QStringLiteral("Задайте имя картинки"));
        EXPECT_TRUE(wraps);
        EXPECT_EQ(openedWith, QString());
        EXPECT_EQ(maxLength, 255);
        EXPECT_EQ(buttons, (QStringList { QStringLiteral("Cancel"), QStringLiteral("OK") }));
        EXPECT_EQ(defaultButton, QStringLiteral("OK"));
    }
}

TEST(QtDialogsQuestionsTest, ConfirmationIsTrueOnlyForYes)
{
    const auto button = [](QWidget* dialog, const QString& text) {
        for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
            if (candidate->text() == text)
                candidate->click();
        }
    };
    const struct
    {
        const char* Name;
        std::function<void(QWidget*)> Finish;
        bool Answer;
    } cases[] = {
        { "Enter", [](QWidget* dialog) { Press(dialog, Qt::Key_Return); }, true },
        { "Yes clicked", [&](QWidget* dialog) { button(dialog, QStringLiteral("&Yes")); }, true },
        { "No clicked", [&](QWidget* dialog) { button(dialog, QStringLiteral("&No")); }, false },
        { "Escape", [](QWidget* dialog) { Press(dialog, Qt::Key_Escape); }, false },
        { "closed", [](QWidget* dialog) { dialog->close(); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString title;
        QString question;
        bool informationIcon = false;
        QStringList buttons;
        QString defaultButton;
        bool closed = false;
        const bool answer
            = WhileModalOpen([] { return QtDialogs().Confirm("Стереть дополнительные символы?"); },
                [&](QWidget* dialog) {
                    title = dialog->windowTitle();
                    if (const auto* box = qobject_cast<QMessageBox*>(dialog)) {
                        question = box->text();
                        informationIcon = box->icon() == QMessageBox::Information
                            && !box->iconPixmap().isNull();
                    }
                    buttons = ButtonWords(dialog);
                    defaultButton = DefaultButtonText(dialog);
                    c.Finish(dialog);
                    closed = !dialog->isVisible();
                });
        EXPECT_TRUE(closed);
        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(title, QStringLiteral("Information"));
        EXPECT_EQ(question, QStringLiteral("Стереть дополнительные символы?"));
        EXPECT_TRUE(informationIcon);
        EXPECT_EQ(buttons, (QStringList { QStringLiteral("&No"), QStringLiteral("&Yes") }));
        EXPECT_EQ(defaultButton, QStringLiteral("&Yes"));
    }
}

} // namespace
} // namespace tessograph
