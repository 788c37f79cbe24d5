#include "Cp1251TextEdit.h"
#include "FormFixture.h"
#include "ImageView.h"
#include "ModalDialog.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>

namespace tessograph {
namespace {

TEST_F(FormTest, StartsWithTheDefaults)
{
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Tessograph ASCI edition"));
    EXPECT_EQ(m_form.State.GlyphFolder, "letters");
    EXPECT_EQ(m_form.State.BackgroundColor, OpaquePixel(0, 0, 0));
    EXPECT_EQ(m_form.State.Pen, Pen {});
    EXPECT_EQ(m_form.State.IconFrame, 0);
    EXPECT_EQ(m_form.State.SymbolTable, TSymbolTable {});
    EXPECT_TRUE(m_form.Memo1->Cp1251Text().empty());
    EXPECT_EQ(m_form.Edit1->text(), QStringLiteral("14"));
    EXPECT_EQ(m_form.Edit2->text(), QStringLiteral("256"));
    EXPECT_EQ(m_form.Edit3->text(), QStringLiteral("256"));
    EXPECT_EQ(m_form.Image1->size(), QSize(256, 256));
    EXPECT_FALSE(m_form.Image1->Picture().has_value());
    EXPECT_EQ(m_form.windowIcon().cacheKey(), m_form.ImageList1[0].cacheKey());
    EXPECT_TRUE(m_dialogs.Errors.empty());
    EXPECT_EQ(m_switches, 0) << "the language is switched at the first activation, not before";
}

TEST_F(FormTest, OuterSizeIs695By640AndTheWindowOpensCentred)
{
    EXPECT_EQ(m_form.frameGeometry().size(), QSize(695, 640)) << "before the first showing";

    ShowAndActivate();
    const QRect outer = m_form.frameGeometry();
    EXPECT_EQ(outer.size(), QSize(695, 640));
    EXPECT_TRUE(outer.contains(m_form.geometry())) << "the client lies inside the frame";
    const QRect desktop = m_form.screen()->virtualGeometry();
    EXPECT_EQ(outer.topLeft(),
        desktop.topLeft()
            + QPoint(std::max(0, (desktop.width() - 695) / 2),
                std::max(0, (desktop.height() - 640) / 2)));
    EXPECT_EQ(m_form.focusWidget(), m_form.Memo1);
}

QWidget* Control(TForm1& form, const std::string& name)
{
    const std::map<std::string, QWidget*> controls
        = { { "Image1", form.Image1 }, { "Memo1", form.Memo1 }, { "Button1", form.Button1 },
              { "Edit1", form.Edit1 }, { "Label1", form.Label1 }, { "Edit2", form.Edit2 },
              { "Edit3", form.Edit3 }, { "Label2", form.Label2 }, { "Label3", form.Label3 },
              { "Button2", form.Button2 }, { "Button3", form.Button3 }, { "Button4", form.Button4 },
              { "Button5", form.Button5 }, { "Button6", form.Button6 } };
    return controls.at(name);
}

QString CaptionOf(QWidget* control)
{
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

TEST_F(FormTest, ControlsSitWhereTheLayoutPutsThem)
{
    // Labels size themselves to their caption, so only their corner is fixed.
    const struct
    {
        const char* Name;
        QRect Geometry;
        QString Caption;
        QString Hint;
    } rows[] = {
        { "Image1", { 416, 8, 256, 256 }, {}, {} },
        { "Memo1", { 8, 8, 401, 513 }, {}, {} },
        { "Button1", { 320, 525, 89, 25 }, QStringLiteral("Конверсия"),
            QStringLiteral("Конвертировать текст в изображение") },
        { "Edit1", { 96, 554, 41, 21 }, QStringLiteral("14"),
            QStringLiteral("Высота строки + высота буквы") },
        { "Label1", { 6, 557, 0, 0 }, QStringLiteral("Высота строки:"), {} },
        { "Edit2", { 96, 528, 36, 21 }, QStringLiteral("256"), QStringLiteral("Ширина картинки") },
        { "Edit3", { 144, 528, 36, 21 }, QStringLiteral("256"), QStringLiteral("Высота картинки") },
        { "Label2", { 134, 531, 0, 0 }, QString(QChar(0x0445)), {} },
        { "Label3", { 6, 533, 0, 0 },
            QStringLiteral("Ш ") + QChar(0x0445) + QStringLiteral(" В картинки:"), {} },
        { "Button2", { 320, 552, 89, 25 }, QStringLiteral("Сохранить bmp"),
            QStringLiteral("Сохранить результат как картинку") },
        { "Button3", { 151, 552, 81, 25 }, QStringLiteral("Открыть txt"),
            QStringLiteral("Открыть текст в формате ASCII") },
        { "Button4", { 247, 525, 73, 25 }, QStringLiteral("Цвет фона"),
            QStringLiteral("Цвет фона получаемой картинки") },
        { "Button5", { 232, 552, 89, 25 }, QStringLiteral("Сохранить txt"),
            QStringLiteral("Сохранить текст в формате ASCII") },
        { "Button6", { 188, 525, 59, 25 }, QStringLiteral("Шрифт"),
            QStringLiteral("Шрифт окна с текстом") },
    };
    const QFont windowFont = m_form.Button1->font();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QWidget* control = Control(m_form, row.Name);
        if (row.Geometry.isEmpty()) {
            EXPECT_EQ(control->pos(), row.Geometry.topLeft());
            EXPECT_EQ(control->size(), control->sizeHint());
        } else {
            EXPECT_EQ(control->geometry(), row.Geometry);
        }
        EXPECT_EQ(CaptionOf(control), row.Caption);
        EXPECT_EQ(control->toolTip(), row.Hint);
        if (control != m_form.Memo1) {
            EXPECT_EQ(control->font(), windowFont);
        }
    }
    EXPECT_EQ(windowFont.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(windowFont.pixelSize(), 11);
    EXPECT_EQ(m_form.Memo1->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(m_form.Memo1->font().pixelSize(), 13);
}

// The layout was made for captions of Liberation Sans at 11 pixels; a wider face clips the
// buttons' captions and runs the labels under the fields beside them.
TEST_F(FormTest, CaptionsFitTheirControlsInTheWindowFont)
{
    EXPECT_EQ(QFontInfo(m_form.Button1->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(m_form.Memo1->font()).family(), QStringLiteral("Liberation Sans"));

    // The style's own least width for a captioned button (80 pixels in Fusion) is more than
    // some of these buttons have: what must fit is the caption with the style's margin, inside
    // the part of the button that the style draws captions in.
    for (QPushButton* button : { m_form.Button1, m_form.Button2, m_form.Button3, m_form.Button4,
             m_form.Button5, m_form.Button6 }) {
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside
            = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        EXPECT_LE(caption.width() + margin, inside.width());
        EXPECT_LE(caption.height() + margin, inside.height());
    }

    const QList<QWidget*> controls = m_form.Image1->parentWidget()->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* label : { m_form.Label1, m_form.Label2, m_form.Label3 }) {
        SCOPED_TRACE(label->text().toStdString());
        const QRect wanted(label->pos(), label->sizeHint());
        for (const QWidget* other : controls) {
            if (other != label) {
                EXPECT_FALSE(wanted.intersects(other->geometry())) << testing::PrintToString(
                    wanted) << " runs under " << testing::PrintToString(other->geometry());
            }
        }
    }
}

TEST_F(FormTest, TextAreaShowsBothScrollBarsAndDoesNotWrap)
{
    ShowAndActivate();
    EXPECT_TRUE(m_form.Memo1->horizontalScrollBar()->isVisible()) << "also when empty";
    EXPECT_TRUE(m_form.Memo1->verticalScrollBar()->isVisible());

    m_form.Memo1->SetCp1251Text(std::string(2000, 'W'));
    QTest::qWait(20);
    EXPECT_EQ(m_form.Memo1->document()->lineCount(), 1);
    EXPECT_GT(m_form.Memo1->horizontalScrollBar()->maximum(), 0) << "the long line scrolls";
}

TEST_F(FormTest, TabWalksTheControlsInTheirOrderAndWrapsAround)
{
    ShowAndActivate();
    const std::vector<QWidget*> order
        = { m_form.Memo1, m_form.Button1, m_form.Edit1, m_form.Edit2, m_form.Edit3, m_form.Button2,
              m_form.Button3, m_form.Button4, m_form.Button5, m_form.Button6, m_form.Memo1 };
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(QApplication::focusWidget(), order[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(FormTest, EnterAndEscapeTriggerNoCommand)
{
    ShowAndActivate();
    m_form.Memo1->SetCp1251Text("A");
    for (QPushButton* button : { m_form.Button1, m_form.Button2, m_form.Button3, m_form.Button4,
             m_form.Button5, m_form.Button6 }) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    m_form.Edit2->setFocus();
    QTest::keyClick(m_form.Edit2, Qt::Key_Return);
    QTest::keyClick(m_form.Edit2, Qt::Key_Escape);
    EXPECT_FALSE(m_form.Image1->Picture().has_value()) << "no conversion ran";
    EXPECT_TRUE(m_form.isVisible());
}

TEST_F(FormTest, ShrinkingTheWindowMovesNoControlAndScrolls)
{
    ShowAndActivate();
    m_form.resize(300, 200);
    QTest::qWait(20);
    EXPECT_EQ(m_form.Button1->geometry(), QRect(320, 525, 89, 25));
    auto* scrollArea = qobject_cast<QScrollArea*>(m_form.centralWidget());
    ASSERT_NE(scrollArea, nullptr);
    EXPECT_TRUE(scrollArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scrollArea->verticalScrollBar()->isVisible());
    EXPECT_GE(scrollArea->widget()->width(), m_form.Image1->geometry().right());
}

struct MenuItem
{
    QAction* Action;
    const char* Caption;
};

TEST_F(FormTest, MenuHasTheTreeOfTheProgram)
{
    const struct
    {
        QMenu* Menu;
        const char* Caption;
        std::vector<MenuItem> Items;
    } menus[] = {
        { m_form.txt1, "&Файл",
            { { m_form.txt2, "Открыть txt" }, { m_form.txt3, "Сохранить txt" },
                { m_form.bmp1, "Сохранить bmp" }, { m_form.N10, "-" }, { m_form.N11, "Выйти" } } },
        { m_form.N1, "&Параметры шрифта",
            { { m_form.N2, "Шрифт" }, { m_form.N3, "Цвет фона" }, { m_form.N7, "-" },
                { m_form.N19, "Путь к картинкам шрифта" }, { m_form.N20, "-" },
                { m_form.N4, "Конверсия" } } },
        { m_form.N5, "&Дополнительные символы",
            { { m_form.N6, "Задать один" }, { m_form.N18, "Задать все" },
                { m_form.N8, "Просмотреть" }, { m_form.N9, "Стереть все" }, { m_form.N15, "-" },
                { m_form.N16, "Загрузить" }, { m_form.N17, "Сохранить" } } },
        { m_form.N12, "О программе", { { m_form.N14, "Справка" }, { m_form.N13, "Информация" } } },
    };
    const QList<QAction*> topLevel = m_form.MainMenu1->actions();
    ASSERT_EQ(topLevel.size(), std::size(menus));
    for (std::size_t m = 0; m < std::size(menus); ++m) {
        const auto& menu = menus[m];
        SCOPED_TRACE(menu.Caption);
        EXPECT_EQ(topLevel[static_cast<qsizetype>(m)], menu.Menu->menuAction());
        EXPECT_EQ(menu.Menu->title(), QString::fromUtf8(menu.Caption));
        const QList<QAction*> actions = menu.Menu->actions();
        ASSERT_EQ(actions.size(), menu.Items.size());
        for (std::size_t i = 0; i < menu.Items.size(); ++i) {
            const MenuItem& item = menu.Items[i];
            SCOPED_TRACE(item.Caption);
            QAction* action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action, item.Action);
            EXPECT_EQ(action->isSeparator(), std::string(item.Caption) == "-");
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), QString::fromUtf8(item.Caption));
            }
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
    }
}

TEST_F(FormTest, EveryButtonAndMenuItemIsBoundToItsHandler)
{
    using FormHandler = void (TForm1::*)();
    const struct
    {
        const char* Name;
        QPushButton* Button;
        QAction* Item;
        FormHandler Handler;
    } rows[] = {
        { "Convert", m_form.Button1, m_form.N4, &TForm1::Button1Click },
        { "OpenText", m_form.Button3, m_form.txt2, &TForm1::Button3Click },
        { "SaveText", m_form.Button5, m_form.txt3, &TForm1::Button5Click },
        { "SaveImage", m_form.Button2, m_form.bmp1, &TForm1::Button2Click },
        { "TextFont", m_form.Button6, m_form.N2, &TForm1::Button6Click },
        { "BackgroundColour", m_form.Button4, m_form.N3, &TForm1::Button4Click },
        { "Exit", nullptr, m_form.N11, &TForm1::N11Click },
        { "GlyphFolder", nullptr, m_form.N19, &TForm1::N19Click },
        { "SetOneSymbol", nullptr, m_form.N6, &TForm1::N6Click },
        { "SetAllSymbols", nullptr, m_form.N18, &TForm1::N18Click },
        { "ShowSymbols", nullptr, m_form.N8, &TForm1::N8Click },
        { "ClearSymbols", nullptr, m_form.N9, &TForm1::N9Click },
        { "LoadTable", nullptr, m_form.N16, &TForm1::N16Click },
        { "SaveTable", nullptr, m_form.N17, &TForm1::N17Click },
        { "Help", nullptr, m_form.N14, &TForm1::N14Click },
        { "Information", nullptr, m_form.N13, &TForm1::N13Click },
    };
    // Disconnecting succeeds only where the connection was made; the form is the test's own.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        if (row.Button) {
            EXPECT_TRUE(
                QObject::disconnect(row.Button, &QPushButton::clicked, &m_form, row.Handler));
        }
        EXPECT_TRUE(QObject::disconnect(row.Item, &QAction::triggered, &m_form, row.Handler));
    }
    for (QMenu* menu : { m_form.txt1, m_form.N1, m_form.N5, m_form.N12 })
        EXPECT_FALSE(QObject::disconnect(menu->menuAction(), nullptr, &m_form, nullptr))
            << "the top-level items only open their menus";
}

TEST_F(FormTest, TimerTurnsTheWindowIconThroughTheSevenFrames)
{
    EXPECT_TRUE(m_form.Timer1->isActive()) << "running from the window's creation";
    EXPECT_EQ(m_form.Timer1->interval(), 150);
    m_form.Timer1->stop();
    const qint64 applicationIcon = QApplication::windowIcon().cacheKey();
    for (const QIcon& frame : m_form.ImageList1) {
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(frame.actualSize(QSize(16, 16)), QSize(16, 16));
    }

    const int shown[] = { 0, 0, 1, 2, 3, 4, 5, 6, 0, 1 };
    EXPECT_EQ(m_form.windowIcon().cacheKey(), m_form.ImageList1[0].cacheKey());
    for (std::size_t tick = 1; tick < std::size(shown); ++tick) {
        SCOPED_TRACE(tick);
        m_form.Timer1Timer();
        EXPECT_EQ(m_form.windowIcon().cacheKey(),
            m_form.ImageList1[static_cast<std::size_t>(shown[tick])].cacheKey());
        EXPECT_EQ(m_form.State.IconFrame, (shown[tick] + 1) % 7);
    }
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), applicationIcon)
        << "dialogs keep the application's icon";
}

TEST_F(FormTest, InputLanguageIsSwitchedOnceAtTheFirstActivation)
{
    ShowAndActivate();
    EXPECT_EQ(m_switches, 1);

    WhileModalOpen([] { QtDialogs().ShowMessage("closing"); }, [](QWidget* box) { box->close(); });
    m_form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    EXPECT_EQ(m_switches, 1) << "after a message box";

    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    m_form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    EXPECT_EQ(m_switches, 1) << "after another window had the focus";

    m_form.hide();
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    EXPECT_EQ(m_switches, 1) << "after showing again";
}

TEST(FormActivateTest, AFailingSwitchIsReportedAndTheWindowGoesOn)
{
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, [] { throw std::runtime_error("no keyboard"); });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(dialogs.Errors, std::vector<std::string> { "no keyboard." });
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, ExitClosesTheWindow)
{
    ShowAndActivate();
    m_form.N11->trigger();
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_TRUE(m_dialogs.Questions.empty()) << "nothing is asked";
    EXPECT_TRUE(m_dialogs.Messages.empty());
}

} // namespace
} // namespace tessograph
