#include "QtPrinters.h"
#include "TestFiles.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

// The entries the running program made in its temporary folder: its run's settings folder.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Whether the process has a handler of its own for the signal, as its status shows.
bool Catches(qint64 process, int signal)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

// Ended by a signal, the program leaves as by Exit: with status 0 and its run's settings folder
// removed.
TEST(EndOnSignalsTest, EndingSignalsEndTheProgramAsExitDoes)
{
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        const TemporaryFolder temporary;
        const TemporaryFolder home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary.Path()));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.Path()));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TESSOGRAPH_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        for (int wait = 0; wait < 400 && !Catches(program.processId(), signal); ++wait)
            QThread::msleep(25);
        ASSERT_TRUE(Catches(program.processId(), signal));
        ASSERT_EQ(Entries(temporary.Path()).size(), 1u);

        ::kill(static_cast<pid_t>(program.processId()), signal);

        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(Entries(temporary.Path()), std::vector<std::string> {});
    }
}

} // namespace
} // namespace tessograph
