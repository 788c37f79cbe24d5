#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

namespace tessograph {

// How a test waits for the modal dialog it drives.
struct ModalWait
{
    // Which modal widget is the one to drive; any other that comes up is closed at once.
    std::function<bool(QWidget*)> Wanted = [](QWidget*) { return true; };
    // Some dialogs ignore input for a moment after they come up.
    std::chrono::milliseconds Settle { 0 };
    // Whatever is still open by then is closed, so that no test can hang.
    std::chrono::milliseconds GiveUp { 5000 };
    // Set when a modal widget other than the wanted one came up, such as an error box.
    bool* OtherOpened = nullptr;
};

// Runs show, which opens a modal dialog, and hands the dialog to drive once it is up, and gives
// what show gives. A dialog that never comes up fails the test.
template <typename Show>
auto WhileModalOpen(
    Show show, const std::function<void(QWidget*)>& drive, const ModalWait& wait = {})
{
    bool driven = false;
    QElapsedTimer running;
    running.start();
    QElapsedTimer up;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (running.elapsed() > wait.GiveUp.count()) {
            modal->close();
            return;
        }
        if (!wait.Wanted(modal)) {
            if (wait.OtherOpened)
                *wait.OtherOpened = true;
            modal->close();
            return;
        }
        if (driven || !modal->isVisible())
            return;
        if (!up.isValid())
            up.start();
        if (up.elapsed() < wait.Settle.count())
            return;
        driven = true;
        drive(modal);
    });
    poll.start(10);
    const auto expectDriven = [&] {
        if (!driven)
            ADD_FAILURE() << "the dialog to drive never came up";
    };
    if constexpr (std::is_void_v<decltype(show())>) {
        show();
        expectDriven();
    } else {
        auto result = show();
        expectDriven();
        return result;
    }
}

// The words on the buttons a dialog shows in its rows of buttons, in alphabetical order.
inline QStringList ButtonWords(const QWidget* dialog)
{
    QStringList words;
    for (const QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        for (const QAbstractButton* button : buttons->buttons()) {
            if (button->isVisibleTo(dialog))
                words << button->text();
        }
    }
    words.sort();
    return words;
}

} // namespace tessograph
