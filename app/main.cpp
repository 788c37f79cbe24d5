#include "FontSubstitutes.h"
#include "QtDialogs.h"
#include "RunSettingsFolder.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // Before anything of Qt's can read its settings, and gone after the last dialog.
    const tessograph::RunSettingsFolder settingsFolder;
    // The program has no command line: Qt's own options (-style, -platform...) must not
    // change it, so Qt sees the program's name alone.
    static char fallbackName[] = "tessograph";
    char* qtArguments[] = { argc > 0 ? argv[0] : fallbackName, nullptr };
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, qtArguments);
    // Not the display name: Qt would append it to the window's caption.
    QApplication::setApplicationName(QStringLiteral("Tessograph"));
    tessograph::AddFontSubstitutes();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessograph.png")));

    tessograph::QtDialogs dialogs;
    tessograph::TForm1 form(dialogs);
    form.show();
    QApplication::exec();
    return 0;
}
