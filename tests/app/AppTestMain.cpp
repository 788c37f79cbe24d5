// The window tests need a QApplication before the first test, with the program's font
// substitutes. Qt's settings, caches and runtime folder go to a folder of the run's own, so that
// nothing is left in the user's home.

#include "FontSubstitutes.h"
#include "TestFiles.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    const tessograph::TemporaryFolder home;
    // mkdtemp gives the folder 0700, as Qt wants of a runtime folder.
    qputenv("XDG_RUNTIME_DIR", home.Path().c_str());
    for (const char* variable : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" }) {
        const std::filesystem::path folder = home.Path() / variable;
        std::filesystem::create_directory(folder);
        qputenv(variable, folder.c_str());
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    tessograph::AddFontSubstitutes();
    return RUN_ALL_TESTS();
}
