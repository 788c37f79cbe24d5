#include "Unit1.h"

#include "Bmp.h"
#include "ComposeText.h"
#include "Cp1251TextEdit.h"
#include "Error.h"
#include "FileNames.h"
#include "HandlerGuard.h"
#include "ImageView.h"
#include "IntegerParser.h"
#include "NumberFieldFilter.h"
#include "QtValues.h"
#include "SingleLineValidator.h"
#include "SymbolCommands.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace tessograph {

namespace {

// The window as its description gives it, before FormCreate fits its width to the picture.
constexpr int DescribedWidth = 698;
constexpr int DescribedHeight = 640;

QFont PixelFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// Sizes beyond what a widget can take are clamped; the picture keeps the size asked for.
int WidgetExtent(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, QWIDGETSIZE_MAX));
}

QPushButton* NewButton(
    QWidget* parent, const QRect& geometry, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setToolTip(hint);
    // Enter and Escape trigger no command.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLineEdit* NewNumberField(
    QWidget* parent, const QRect& geometry, const QString& text, const QString& hint)
{
    auto* field = new QLineEdit(parent);
    field->setGeometry(geometry);
    field->setValidator(new SingleLineValidator(field));
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAcceptDrops(false);
    field->setText(text);
    field->setToolTip(hint);
    return field;
}

// Labels size themselves to their caption.
QLabel* NewLabel(QWidget* parent, const QPoint& position, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->move(position);
    label->adjustSize();
    return label;
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, std::function<void()> switchInputLanguage, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_switchInputLanguage(std::move(switchInputLanguage))
{
    setWindowTitle(QStringLiteral("Tessograph ASCI edition"));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    CreateControls();
    CreateMenu();
    for (std::size_t frame = 0; frame < ImageList1.size(); ++frame)
        ImageList1[frame] = QIcon(QStringLiteral(":/icons/frame%1.png").arg(frame));
    Timer1 = new QTimer(this);
    Timer1->setInterval(150);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
    SetOuterSize(DescribedWidth, DescribedHeight);
    FormCreate();
}

void TForm1::CreateControls()
{
    CreateClientArea();
    CreateImageView();
    CreateTextArea();
    CreateNumberFields();
    CreateButtons();
    FitClientToControls();
    SetTabOrder();
    Memo1->setFocus();
}

// The controls keep their places when the window is resized; a window smaller than its controls
// scrolls.
void TForm1::CreateClientArea()
{
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    m_client = new QWidget;
    scrollArea->setWidget(m_client);
    setCentralWidget(scrollArea);
}

void TForm1::CreateImageView()
{
    Image1 = new ImageView(m_client);
    Image1->setGeometry(416, 8, 256, 256);
}

void TForm1::CreateTextArea()
{
    Memo1 = new Cp1251TextEdit(m_client);
    Memo1->setGeometry(8, 8, 401, 513);
    Memo1->setFont(PixelFont(QStringLiteral("Arial"), 13));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);
}

// The line height, the picture's width and height, their labels and their key filters.
void TForm1::CreateNumberFields()
{
    Edit1 = NewNumberField(m_client, { 96, 554, 41, 21 }, QStringLiteral("14"),
        QStringLiteral("Высота строки + высота буквы"));
    Label1 = NewLabel(m_client, { 6, 557 }, QStringLiteral("Высота строки:"));
    Edit2 = NewNumberField(
        m_client, { 96, 528, 36, 21 }, QStringLiteral("256"), QStringLiteral("Ширина картинки"));
    Edit3 = NewNumberField(
        m_client, { 144, 528, 36, 21 }, QStringLiteral("256"), QStringLiteral("Высота картинки"));
    // The Cyrillic letter х, as in Label3.
    Label2 = NewLabel(m_client, { 134, 531 }, QStringLiteral("х"));
    Label3 = NewLabel(m_client, { 6, 533 }, QStringLiteral("Ш х В картинки:"));

    Edit1KeyPress = new NumberFieldFilter(this);
    Edit2KeyPress = new NumberFieldFilter(this);
    Edit3KeyPress = new NumberFieldFilter(this);
    Edit1->installEventFilter(Edit1KeyPress);
    Edit2->installEventFilter(Edit2KeyPress);
    Edit3->installEventFilter(Edit3KeyPress);
}

void TForm1::CreateButtons()
{
    Button1 = NewButton(m_client, { 320, 525, 89, 25 }, QStringLiteral("Конверсия"),
        QStringLiteral("Конвертировать текст в изображение"));
    // Button5 reaches one pixel into Button2; made later, it is drawn over it.
    Button2 = NewButton(m_client, { 320, 552, 89, 25 }, QStringLiteral("Сохранить bmp"),
        QStringLiteral("Сохранить результат как картинку"));
    Button3 = NewButton(m_client, { 151, 552, 81, 25 }, QStringLiteral("Открыть txt"),
        QStringLiteral("Открыть текст в формате ASCII"));
    Button4 = NewButton(m_client, { 247, 525, 73, 25 }, QStringLiteral("Цвет фона"),
        QStringLiteral("Цвет фона получаемой картинки"));
    Button5 = NewButton(m_client, { 232, 552, 89, 25 }, QStringLiteral("Сохранить txt"),
        QStringLiteral("Сохранить текст в формате ASCII"));
    Button6 = NewButton(m_client, { 188, 525, 59, 25 }, QStringLiteral("Шрифт"),
        QStringLiteral("Шрифт окна с текстом"));

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
}

void TForm1::SetTabOrder()
{
    QWidget::setTabOrder(Memo1, Button1);
    QWidget::setTabOrder(Button1, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Button4);
    QWidget::setTabOrder(Button4, Button5);
    QWidget::setTabOrder(Button5, Button6);
}

void TForm1::CreateMenu()
{
    MainMenu1 = menuBar();
    // The window's font is for its controls; the menu keeps the desktop's.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    const auto item = [this](QMenu* menu, const QString& caption, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    txt1 = MainMenu1->addMenu(QStringLiteral("&Файл"));
    txt2 = item(txt1, QStringLiteral("Открыть txt"), &TForm1::Button3Click);
    txt3 = item(txt1, QStringLiteral("Сохранить txt"), &TForm1::Button5Click);
    bmp1 = item(txt1, QStringLiteral("Сохранить bmp"), &TForm1::Button2Click);
    N10 = txt1->addSeparator();
    N11 = item(txt1, QStringLiteral("Выйти"), &TForm1::N11Click);

    N1 = MainMenu1->addMenu(QStringLiteral("&Параметры шрифта"));
    N2 = item(N1, QStringLiteral("Шрифт"), &TForm1::Button6Click);
    N3 = item(N1, QStringLiteral("Цвет фона"), &TForm1::Button4Click);
    N7 = N1->addSeparator();
    N19 = item(N1, QStringLiteral("Путь к картинкам шрифта"), &TForm1::N19Click);
    N20 = N1->addSeparator();
    N4 = item(N1, QStringLiteral("Конверсия"), &TForm1::Button1Click);

    N5 = MainMenu1->addMenu(QStringLiteral("&Дополнительные символы"));
    N6 = item(N5, QStringLiteral("Задать один"), &TForm1::N6Click);
    N18 = item(N5, QStringLiteral("Задать все"), &TForm1::N18Click);
    N8 = item(N5, QStringLiteral("Просмотреть"), &TForm1::N8Click);
    N9 = item(N5, QStringLiteral("Стереть все"), &TForm1::N9Click);
    N15 = N5->addSeparator();
    N16 = item(N5, QStringLiteral("Загрузить"), &TForm1::N16Click);
    N17 = item(N5, QStringLiteral("Сохранить"), &TForm1::N17Click);

    N12 = MainMenu1->addMenu(QStringLiteral("О программе"));
    N14 = item(N12, QStringLiteral("Справка"), &TForm1::N14Click);
    N13 = item(N12, QStringLiteral("Информация"), &TForm1::N13Click);
}

void TForm1::FormCreate()
{
    RunHandler(m_dialogs, [this] {
        State.IconFrame = 0;
        setWindowIcon(ImageList1.at(static_cast<std::size_t>(State.IconFrame)));
        State.GlyphFolder = "letters";
        Memo1->clear();
        // No filter is kept for the open dialog: every command hands its own to the dialog.
        FitWindowWidth();
    });
}

void TForm1::Button1Click()
{
    RunHandler(m_dialogs, [this] {
        // Ends with this scope, before any error box opens.
        const WaitCursor waitCursor;
        const std::string text = Memo1->Cp1251Text();
        if (text.empty())
            return;
        const std::int32_t width = ParseInteger(QStringToCp1251(Edit2->text()));
        ResizeImage1(width, Image1->height());
        const std::int32_t height = ParseInteger(QStringToCp1251(Edit3->text()));
        ResizeImage1(Image1->width(), height);
        FitWindowWidth();
        const ComposeSettings settings { width, height, QStringToCp1251(Edit1->text()),
            State.BackgroundColor, State.GlyphFolder, State.SymbolTable };
        ComposeText(Image1->Picture(), text, settings, State.Pen);
    });
}

void TForm1::Button3Click()
{
    RunHandler(m_dialogs, [this] {
        const std::optional<std::string> path
            = m_dialogs.AskFileName(FileDialog::Open, "Текстовые файлы|*.txt");
        if (!path)
            return;
        const std::string text = LoadTextFile(*path);
        // The text area counts its characters in int.
        if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw Error("Text exceeds memo capacity");
        Memo1->SetCp1251Text(text);
    });
}

void TForm1::Button5Click()
{
    RunHandler(m_dialogs, [this] {
        const std::optional<std::string> path
            = m_dialogs.AskFileName(FileDialog::Save, "Текстовые файлы (.txt)|*.txt|");
        if (!path)
            return;
        SaveTextFile(ForceExtension(*path, ".txt"), Memo1->Cp1251Text());
    });
}

void TForm1::Button2Click()
{
    RunHandler(m_dialogs, [this] {
        const std::optional<std::string> path
            = m_dialogs.AskFileName(FileDialog::Save, "Изображение bmp (.bmp)|*.bmp|");
        if (!path)
            return;
        // The const picture: taking it for writing would have it repainted.
        SaveImageFile(ForceExtension(*path, ".bmp"), std::as_const(*Image1).Picture());
    });
}

void TForm1::FormActivate()
{
    RunHandler(m_dialogs, [this] { m_switchInputLanguage(); });
}

void TForm1::N11Click()
{
    RunHandler(m_dialogs, [this] { close(); });
}

void TForm1::N6Click()
{
    RunHandler(m_dialogs, [this] { SetOneSymbol(State.SymbolTable, m_dialogs); });
}

void TForm1::N18Click()
{
    RunHandler(m_dialogs, [this] { SetAllSymbols(State.SymbolTable, m_dialogs); });
}

void TForm1::N8Click()
{
    RunHandler(m_dialogs, [this] { ViewSymbols(State.SymbolTable, m_dialogs); });
}

void TForm1::N9Click()
{
    RunHandler(m_dialogs, [this] { EraseAllSymbols(State.SymbolTable, m_dialogs); });
}

void TForm1::N16Click()
{
    RunHandler(m_dialogs, [this] { LoadTable(State.SymbolTable, m_dialogs); });
}

void TForm1::N17Click()
{
    RunHandler(m_dialogs, [this] { SaveTable(State.SymbolTable, m_dialogs); });
}

void TForm1::Button6Click()
{
    RunHandler(m_dialogs, [this] {
        const std::optional<FontChoice> chosen = m_dialogs.AskFont(FontDialog1);
        if (!chosen)
            return;
        FontDialog1 = *chosen;
        Memo1->setFont(ToQFont(FontDialog1));
        Memo1->setPalette(TextPalette(FontDialog1.Colour));
    });
}

void TForm1::Button4Click()
{
    RunHandler(m_dialogs, [this] {
        // The dialog opens with the background colour: the colour it keeps is always that one.
        if (const std::optional<Pixel> chosen = m_dialogs.AskColour(State.BackgroundColor))
            State.BackgroundColor = *chosen;
    });
}

void TForm1::N19Click()
{
    RunHandler(
        m_dialogs, [this] { ChooseGlyphFolder(m_dialogs, State.GlyphFolder, ProgramFolder); });
}

void TForm1::N14Click()
{
    RunHandler(m_dialogs, [this] { m_dialogs.ShowMessage(HelpText()); });
}

void TForm1::N13Click()
{
    RunHandler(m_dialogs, [this] { m_dialogs.ShowMessage(InformationText()); });
}

void TForm1::Timer1Timer()
{
    RunHandler(m_dialogs, [this] {
        setWindowIcon(ImageList1.at(static_cast<std::size_t>(State.IconFrame)));
        if (++State.IconFrame > 6)
            State.IconFrame = 0;
    });
}

bool TForm1::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::UpdateRequest:
        ApplyFrameOnceKnown();
        break;
    case QEvent::Show:
        ApplyFrameOnceKnown();
        if (!m_shown) {
            m_shown = true;
            CentreOnDesktop();
        }
        break;
    case QEvent::WindowActivate:
        ApplyFrameOnceKnown();
        // Dialogs handing the focus back and switching programs are no activation of the form.
        if (!m_activated) {
            m_activated = true;
            FormActivate();
        }
        break;
    default:
        break;
    }
    return handled;
}

void TForm1::ResizeImage1(std::int64_t width, std::int64_t height)
{
    Image1->resize(WidgetExtent(width), WidgetExtent(height));
    FitClientToControls();
}

void TForm1::FitClientToControls()
{
    const QRect controls = m_client->childrenRect();
    m_client->resize(controls.x() + controls.width(), controls.y() + controls.height());
}

void TForm1::FitWindowWidth()
{
    const std::int64_t width
        = std::int64_t { ParseInteger(QStringToCp1251(Edit2->text())) } + Image1->x() + 23;
    // A window wider than the desktop could not be used; the picture scrolls instead.
    SetOuterSize(std::min<std::int64_t>(width, screen()->virtualGeometry().width()),
        frameGeometry().height());
}

// The outer size includes the window manager's frame, as far as it is known yet.
void TForm1::SetOuterSize(std::int64_t width, std::int64_t height)
{
    const QSize frame = frameGeometry().size() - size();
    m_framed = m_framed || !frame.isNull();
    resize(WidgetExtent(width - frame.width()), WidgetExtent(height - frame.height()));
}

// A window manager frames the window only after it is shown, and no event tells when; the size
// and the place set before were meant for the frame, so they are applied again once, with it.
void TForm1::ApplyFrameOnceKnown()
{
    if (m_framed)
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    m_framed = true;
    resize(size() - frame);
    if (m_shown)
        CentreOnDesktop();
}

// Once, at the first showing, on the area that all monitors span.
void TForm1::CentreOnDesktop()
{
    const QRect desktop = screen()->virtualGeometry();
    const QSize outer = frameGeometry().size();
    move(desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
        desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2));
}

} // namespace tessograph
