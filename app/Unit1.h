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

    ImageView* Image1;
    Cp1251TextEdit* Memo1;
    QPushButton* Button1;
    QLineEdit* Edit1;
    QLabel* Label1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QMenuBar* MainMenu1;
    QMenu* txt1;
    QAction* txt2;
    QAction* txt3;
    QAction* bmp1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QMenu* N5;
    QAction* N6;
    QAction* N7;
    QAction* N8;
    QAction* N9;
    QAction* N10;
    QAction* N11;
    QMenu* N12;
    QAction* N13;
    QAction* N14;
    QAction* N15;
    QAction* N16;
    QAction* N17;
    QAction* N18;
    QAction* N19;
    QAction* N20;
    std::array<QIcon, 7> ImageList1;
    QTimer* Timer1;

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
