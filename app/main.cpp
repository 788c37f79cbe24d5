#include "EndOnSignals.h"
#include "FontSubstitutes.h"
#include "QtDialogs.h"
#include "RunSettingsFolder.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>
#include <csignal>
#include <cstdio>

namespace {

// Without a display Qt aborts with advice to reinstall the program, which misleads a person who
// started it from a console or over a plain remote shell.
bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayNamed()) {
        std::fputs("tessograph: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it "
                   "from a desktop session\n",
            stderr);
        return 1;
    }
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
    // Window lists and task switchers each pick the size they draw.
    QIcon programIcon;
    for (const int size : { 16, 32, 48 })
        programIcon.addFile(QStringLiteral(":/icons/icons/tessograph-%1.png").arg(size));
    QApplication::setWindowIcon(programIcon);

    // A file-size limit reached is a failed save with its message, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const tessograph::EndOnSignals endOnSignals;

    tessograph::QtDialogs dialogs;
    tessograph::TForm1 form(dialogs);
    form.show();
    QApplication::exec();
    return 0;
}
