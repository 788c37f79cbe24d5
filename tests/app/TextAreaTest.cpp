#include "Cp1251TextEdit.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace tessograph {
namespace {

class TextAreaTest : public testing::Test
{
protected:
    // One key per character, as QTest::keyClicks can't take Cyrillic; a character outside
    // the basic plane comes as one key with both halves of its surrogate pair.
    void Type(const QString& character)
    {
        QTest::sendKeyEvent(QTest::Click, &m_area, Qt::Key_unknown, character, Qt::NoModifier);
    }

    Cp1251TextEdit m_area;
};

// Characters that code page 866 lacks are lost when typed, not when pasted.
const struct
{
    const char* Name;
    QString Character;
    std::string Typed;
    std::string Pasted;
} Characters[] = {
    { "Latin", QStringLiteral("A"), "A", "A" },
    { "Cyrillic", QString(QChar(0x0436)), "\xE6", "\xE6" },
    { "CyrillicYo", QString(QChar(0x0451)), "\xB8", "\xB8" },
    { "NoBreakSpace", QString(QChar(0x00A0)), "\xA0", "\xA0" },
    { "Guillemet", QString(QChar(0x00AB)), "?", "\xAB" },
    { "Section", QString(QChar(0x00A7)), "?", "\xA7" },
    { "EmDash", QString(QChar(0x2014)), "?", "\x97" },
    { "Euro", QString(QChar(0x20AC)), "?", "\x88" },
    { "Han", QString(QChar(0x4E2D)), "?", "?" },
    { "OutsideTheBasicPlane", QString::fromUcs4(U"\U0001F600"), "?", "?" },
};

TEST_F(TextAreaTest, TypedCharactersGoThroughTheDosCodePage)
{
    for (const auto& row : Characters) {
        SCOPED_TRACE(row.Name);
        m_area.clear();
        Type(row.Character);
        EXPECT_EQ(m_area.Cp1251Text(), row.Typed);
    }
}

TEST_F(TextAreaTest, InputMethodTextCountsAsTyped)
{
    QInputMethodEvent input;
    input.setCommitString(QString(QChar(0x00AB)) + QChar(0x0436));
    QApplication::sendEvent(&m_area, &input);
    EXPECT_EQ(m_area.Cp1251Text(), "?\xE6");
}

TEST_F(TextAreaTest, PastedAndDroppedTextKeepsWhatWindows1251Holds)
{
    for (const auto& row : Characters) {
        SCOPED_TRACE(row.Name);
        m_area.clear();
        QGuiApplication::clipboard()->setText(row.Character);
        m_area.paste();
        EXPECT_EQ(m_area.Cp1251Text(), row.Pasted);
    }
    m_area.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
    m_area.paste();
    EXPECT_EQ(m_area.Cp1251Text(), "a\r\nb\r\nc") << "a CR LF pair is one line break";
}

TEST_F(TextAreaTest, ContentIsReadWithCrLfBetweenLines)
{
    const struct
    {
        const char* Name;
        QString Content;
        std::string Bytes;
    } rows[] = {
        { "Empty", QString(), "" },
        { "OneLine", QStringLiteral("AB"), "AB" },
        { "TwoLines", QStringLiteral("A\nB"), "A\r\nB" },
        { "EndsWithABreak", QStringLiteral("A\n"), "A\r\n" },
        { "EmptyLines", QStringLiteral("\n\nA"), "\r\n\r\nA" },
        { "LineSeparator", QStringLiteral("A") + QChar(QChar::LineSeparator) + QStringLiteral("B"),
            "A\r\nB" },
        { "NoBreakSpaceStays", QStringLiteral("A") + QChar(0x00A0) + QStringLiteral("B"),
            "A\xA0"
            "B" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        m_area.clear();
        m_area.insertPlainText(row.Content);
        EXPECT_EQ(m_area.Cp1251Text(), row.Bytes);
    }
}

TEST_F(TextAreaTest, Windows1251TextRoundTrips)
{
    std::string every;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            every += static_cast<char>(byte);
    }
    const std::string text = "A\r\n" + every + "\r\n\r\nB\r\n";
    m_area.SetCp1251Text(text);
    EXPECT_EQ(m_area.Cp1251Text(), text);
}

TEST_F(TextAreaTest, CopyKeepsTheNoBreakSpace)
{
    m_area.SetCp1251Text("A\xA0"
                         "B\r\nC");
    m_area.selectAll();
    m_area.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        QStringLiteral("A") + QChar(0x00A0) + QStringLiteral("B\nC"));
}

} // namespace
} // namespace tessograph
