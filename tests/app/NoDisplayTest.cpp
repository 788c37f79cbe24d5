#include "QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Qt itself would abort with advice to reinstall the program.
TEST(NoDisplayTest, TheProgramSaysWhyItCannotStartAndEndsWithStatusOne)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(variable));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSOGRAPH_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
        QStringLiteral("tessograph: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                       "start it from a desktop session\n"));
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
}

} // namespace
