#include "FormFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <optional>

namespace tessograph {
namespace {

struct Key
{
    Qt::Key Key;
    QString Text;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

// Each field has a filter of its own (Edit1KeyPress to Edit3KeyPress), so every case runs on each
// of them.
class NumberFieldTest : public FormTest
{
protected:
    std::vector<QLineEdit*> Fields() const { return { m_form.Edit1, m_form.Edit2, m_form.Edit3 }; }
};

const Key Digit3 { Qt::Key_3, QStringLiteral("3") };
const Key Home { Qt::Key_Home, {} };
const Key SelectToStart { Qt::Key_Home, {}, Qt::ShiftModifier };

TEST_F(NumberFieldTest, OnlyDigitsAndKeysThatTypeNothingPass)
{
    // Control characters and texts as X11 gives them, and as other platforms give them.
    const struct
    {
        const char* Name;
        QString Start;
        std::vector<Key> Keys;
        QString Expected;
        std::optional<QString> Clipboard;
    } rows[] = {
        { "Digit", QStringLiteral("12"), { Digit3 }, QStringLiteral("123"), {} },
        { "SeveralDigitsAtOnce", QStringLiteral("12"),
            { { Qt::Key_unknown, QStringLiteral("34") } }, QStringLiteral("1234"), {} },
        { "LatinLetter", QStringLiteral("12"), { { Qt::Key_A, QStringLiteral("a") } },
            QStringLiteral("12"), {} },
        { "CyrillicLetter", QStringLiteral("12"),
            { { static_cast<Qt::Key>(0x0416), QString(QChar(0x0436)) } }, QStringLiteral("12"),
            {} },
        { "DigitOfAnotherScript", QStringLiteral("12"),
            { { Qt::Key_unknown, QString(QChar(0x0663)) } }, QStringLiteral("12"), {} },
        { "DigitWithALetter", QStringLiteral("12"), { { Qt::Key_unknown, QStringLiteral("3a") } },
            QStringLiteral("12"), {} },
        { "Minus", QStringLiteral("12"), { { Qt::Key_Minus, QStringLiteral("-") } },
            QStringLiteral("12"), {} },
        { "Plus", QStringLiteral("12"), { { Qt::Key_Plus, QStringLiteral("+") } },
            QStringLiteral("12"), {} },
        { "Space", QStringLiteral("12"), { { Qt::Key_Space, QStringLiteral(" ") } },
            QStringLiteral("12"), {} },
        { "OneAThenTwoIntoAnEmptyField", QString(),
            { { Qt::Key_1, QStringLiteral("1") }, { Qt::Key_A, QStringLiteral("a") },
                { Qt::Key_2, QStringLiteral("2") } },
            QStringLiteral("12"), {} },
        { "Backspace", QStringLiteral("12"), { { Qt::Key_Backspace, QStringLiteral("\b") } },
            QStringLiteral("1"), {} },
        { "EmptiedCompletely", QStringLiteral("12"),
            { { Qt::Key_Backspace, QStringLiteral("\b") },
                { Qt::Key_Backspace, QStringLiteral("\b") } },
            QString(), {} },
        { "HomeThenDelete", QStringLiteral("12"),
            { Home, { Qt::Key_Delete, QStringLiteral("\x7f") } }, QStringLiteral("2"), {} },
        { "HomeThenDigit", QStringLiteral("12"), { Home, Digit3 }, QStringLiteral("312"), {} },
        { "EnterAndEscape", QStringLiteral("12"),
            { { Qt::Key_Return, QStringLiteral("\r") },
                { Qt::Key_Escape, QStringLiteral("\x1b") } },
            QStringLiteral("12"), {} },
        { "CtrlVAsControlCharacter", QStringLiteral("12"),
            { { Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier } }, QStringLiteral("12"),
            QStringLiteral("99") },
        { "CtrlVAsLetter", QStringLiteral("12"),
            { { Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier } }, QStringLiteral("12"),
            QStringLiteral("99") },
        { "CtrlVWithoutText", QStringLiteral("12"), { { Qt::Key_V, {}, Qt::ControlModifier } },
            QStringLiteral("12"), QStringLiteral("99") },
        { "ShiftInsertPastes", QStringLiteral("12"), { { Qt::Key_Insert, {}, Qt::ShiftModifier } },
            QStringLiteral("1299"), QStringLiteral("99") },
        { "CtrlZAfterTyping", QStringLiteral("12"),
            { Digit3, { Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier } },
            QStringLiteral("123"), {} },
        { "CtrlAThenDigit", QStringLiteral("12"),
            { { Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier }, Digit3 },
            QStringLiteral("123"), {} },
        { "CtrlXOfASelection", QStringLiteral("12"),
            { SelectToStart, { Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier } },
            QStringLiteral("12"), QStringLiteral("99") },
        { "CtrlCOfASelection", QStringLiteral("12"),
            { SelectToStart, { Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier } },
            QStringLiteral("12"), QStringLiteral("99") },
        { "CtrlInsertCopies", QStringLiteral("12"),
            { SelectToStart, { Qt::Key_Insert, {}, Qt::ControlModifier } }, QStringLiteral("12"),
            QStringLiteral("12") },
        { "ShiftDeleteCuts", QStringLiteral("12"),
            { SelectToStart, { Qt::Key_Delete, {}, Qt::ShiftModifier } }, QString(),
            QStringLiteral("12") },
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& row : rows) {
        for (QLineEdit* field : Fields()) {
            SCOPED_TRACE(std::string(row.Name) + " in " + field->toolTip().toStdString());
            field->setText(row.Start);
            clipboard->setText(QStringLiteral("99"));
            for (const Key& key : row.Keys)
                QTest::sendKeyEvent(QTest::Click, field, key.Key, key.Text, key.Modifiers);
            EXPECT_EQ(field->text(), row.Expected);
            if (row.Clipboard) {
                EXPECT_EQ(clipboard->text(), *row.Clipboard);
            }
        }
    }
}

TEST_F(NumberFieldTest, InputMethodTextKeepsOnlyItsDigits)
{
    for (QLineEdit* field : Fields()) {
        SCOPED_TRACE(field->toolTip().toStdString());
        field->setText(QStringLiteral("12"));
        QInputMethodEvent input;
        input.setCommitString(
            QStringLiteral("4x") + QChar(0x0436) + QChar(0x0665) + QStringLiteral("5"));
        QApplication::sendEvent(field, &input);
        EXPECT_EQ(field->text(), QStringLiteral("1245"));
    }
}

TEST_F(NumberFieldTest, PastedTextEndsAtItsFirstLineBreak)
{
    // What the context menu's Paste does; the text itself is not filtered.
    const struct
    {
        const char* Name;
        int Cursor;
        QString Pasted;
        QString Expected;
    } rows[] = {
        { "CrLf", 2, QStringLiteral("7\r\n8"), QStringLiteral("127") },
        { "LfInTheMiddle", 1, QStringLiteral("7\n8"), QStringLiteral("172") },
        { "LoneCr", 2, QStringLiteral("7\r8"), QStringLiteral("127") },
        { "BreakFirst", 2, QStringLiteral("\r\n9"), QStringLiteral("12") },
        { "NoBreakNotFiltered", 2, QStringLiteral("-5 "), QStringLiteral("12-5 ") },
    };
    for (const auto& row : rows) {
        for (QLineEdit* field : Fields()) {
            SCOPED_TRACE(std::string(row.Name) + " in " + field->toolTip().toStdString());
            field->setText(QStringLiteral("12"));
            field->setCursorPosition(row.Cursor);
            QGuiApplication::clipboard()->setText(row.Pasted);
            field->paste();
            EXPECT_EQ(field->text(), row.Expected);
        }
    }
    m_form.Edit2->setText(QStringLiteral("3\r\n4"));
    EXPECT_EQ(m_form.Edit2->text(), QStringLiteral("3"));
}

TEST_F(NumberFieldTest, TakesNoDrops)
{
    for (QLineEdit* field : Fields())
        EXPECT_FALSE(field->acceptDrops()) << field->toolTip().toStdString();
}

} // namespace
} // namespace tessograph
