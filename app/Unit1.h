#pragma once

#include "AppState.h"
#include "Dialogs.h"
#include "FontChoice.h"
#include "KeyboardLayout.h"
#include "SettingsCommands.h"

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace tessograph {

class Cp1251TextEdit;
class ImageView;
class NumberFieldFilter;

// The program's one window. Its components are public, as a form's are, so that the commands
// and their tests reach them by the names the program gives them.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Runs FormCreate as the last step. switchInputLanguage is what the first activation calls.
    explicit TForm1(Dialogs& dialogs,
        std::function<void()> switchInputLanguage = SwitchToRussianLayout,
        QWidget* parent = nullptr);

    AppState State;
    // The font that the font dialog keeps between uses; the text area's own is not shown in it.
    FontChoice FontDialog1 { .Family = "MS Sans Serif", .PixelSize = 11, .Colour = std::nullopt };
    // Where the glyph-folder command looks for "letters"; tests point it elsewhere.
    std::string ProgramFolder = RunningProgramFolder();

    // Each with its caption, or what it holds where it has none.
    ImageView* Image1; // the converted picture
    Cp1251TextEdit* Memo1; // the text to convert
    QPushButton* Button1; // "Конверсия"
    QLineEdit* Edit1; // the line height, "14" at first
    QLabel* Label1; // "Высота строки:"
    QLineEdit* Edit2; // the picture's width, "256" at first
    QLineEdit* Edit3; // the picture's height, "256" at first
    QLabel* Label2; // "х", between the width and the height
    QLabel* Label3; // "Ш х В картинки:"
    QPushButton* Button2; // "Сохранить bmp"
    QPushButton* Button3; // "Открыть txt"
    QPushButton* Button4; // "Цвет фона"
    QPushButton* Button5; // "Сохранить txt"
    QPushButton* Button6; // "Шрифт"
    QMenuBar* MainMenu1; // the menu bar
    QMenu* txt1; // "&Файл"
    QAction* txt2; // "Открыть txt"
    QAction* txt3; // "Сохранить txt"
    QAction* bmp1; // "Сохранить bmp"
    QMenu* N1; // "&Параметры шрифта"
    QAction* N2; // "Шрифт"
    QAction* N3; // "Цвет фона"
    QAction* N4; // "Конверсия"
    QMenu* N5; // "&Дополнительные символы"
    QAction* N6; // "Задать один"
    QAction* N7; // the separator after "Цвет фона"
    QAction* N8; // "Просмотреть"
    QAction* N9; // "Стереть все"
    QAction* N10; // the separator before "Выйти"
    QAction* N11; // "Выйти"
    QMenu* N12; // "О программе"
    QAction* N13; // "Информация"
    QAction* N14; // "Справка"
    QAction* N15; // the separator before "Загрузить"
    QAction* N16; // "Загрузить"
    QAction* N17; // "Сохранить"
    QAction* N18; // "Задать все"
    QAction* N19; // "Путь к картинкам шрифта"
    QAction* N20; // the separator before "Конверсия"
    std::array<QIcon, 7> ImageList1; // the frames of the window icon's animation
    QTimer* Timer1; // turns the window icon to its next frame

    // The KeyPress handlers of the number fields, one filter each.
    NumberFieldFilter* Edit1KeyPress;
    NumberFieldFilter* Edit2KeyPress;
    NumberFieldFilter* Edit3KeyPress;

public slots:
    void FormCreate();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void FormActivate();
    void N8Click();
    void N9Click();
    void N6Click();
    void N11Click();
    void N13Click();
    void N14Click();
    void N17Click();
    void N16Click();
    void N18Click();
    void N19Click();
    void Timer1Timer();

protected:
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void CreateClientArea();
    void CreateImageView();
    void CreateTextArea();
    void CreateNumberFields();
    void CreateButtons();
    void SetTabOrder();
    void CreateMenu();
    void ResizeImage1(std::int64_t width, std::int64_t height);
    void FitClientToControls();
    void FitWindowWidth();
    void SetOuterSize(std::int64_t width, std::int64_t height);
    void ApplyFrameOnceKnown();
    void CentreOnDesktop();

    Dialogs& m_dialogs;
    std::function<void()> m_switchInputLanguage;
    QWidget* m_client = nullptr;
    bool m_shown = false;
    bool m_framed = false;
    bool m_activated = false;
};

} // namespace tessograph
