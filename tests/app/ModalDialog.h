#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tessograph {

// Runs show, which opens a modal dialog, and hands the dialog to drive once it is up; whatever
// is still open after five seconds is closed, so that no test can hang.
template <typename Show> auto WhileModalOpen(Show show, const std::function<void(QWidget*)>& drive)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        drive(dialog);
    });
    poll.start(10);
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    fallback.start(5000);
    return show();
}

} // namespace tessograph
