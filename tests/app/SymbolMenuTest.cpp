#include "FormFixture.h"
#include "TestFiles.h"

#include <QAction>
#include <string>

namespace tessograph {
namespace {

class SymbolMenuTest : public FormTest
{
protected:
    TemporaryFolder m_folder;
};

// One session through the menu: each command works on the window's own table, and an error
// reaches the error box instead of Qt's event loop.
TEST_F(SymbolMenuTest, CommandsWorkOnTheWindowsTable)
{
    TSymbolTable entered;
    entered.Slot(1) = { "\xDF", "\xDF\xF9\xE8\xEA" };

    m_dialogs.Texts = { "Я", "Ящик" };
    m_form.N6->trigger();
    EXPECT_EQ(m_form.State.SymbolTable, entered);

    m_form.N8->trigger();
    ASSERT_EQ(m_dialogs.Messages.size(), 1u);
    const std::string firstLine = "01: Я Ящик\r\n";
    EXPECT_EQ(m_dialogs.Messages[0].substr(0, firstLine.size()), firstLine);

    m_dialogs.FileNames = { m_folder.PathOf("table") };
    m_form.N17->trigger();

    m_dialogs.Confirmations = { true };
    m_form.N9->trigger();
    EXPECT_EQ(m_form.State.SymbolTable, TSymbolTable {});

    m_dialogs.FileNames = { m_folder.PathOf("table.tblsmbl") };
    m_form.N16->trigger();
    EXPECT_EQ(m_form.State.SymbolTable, entered);

    m_dialogs.FileNames = { m_folder.PathOf("table") };
    m_form.N16->trigger();
    EXPECT_EQ(m_form.State.SymbolTable, entered);
    EXPECT_EQ(m_dialogs.Errors,
        std::vector<std::string> { "Cannot open file " + m_folder.PathOf("table") + "." });

    m_dialogs.Texts = { "a", "glyph_a", std::nullopt };
    m_form.N18->trigger();
    TSymbolTable setAll;
    setAll.Slot(1) = { "a", "glyph_a" };
    EXPECT_EQ(m_form.State.SymbolTable, setAll);
}

} // namespace
} // namespace tessograph
