#pragma once

#include "Dialogs.h"
#include "Error.h"

#include <exception>
#include <new>

namespace tessograph {

// Runs a handler's body and shows whatever error ends it in the error box: Qt's event loop
// can't recover from an exception, so none may leave a slot.
template <typename Body> void RunHandler(Dialogs& dialogs, Body&& body) noexcept
{
    const auto report = [&dialogs](const char* message) noexcept {
        try {
            dialogs.ShowError(ErrorBoxText(message));
        } catch (...) {
            // Only a lack of memory can stop the error box; then nothing is left to show it.
        }
    };
    try {
        body();
    } catch (const Error& error) {
        report(error.what());
    } catch (const std::bad_alloc&) {
        report("Not enough memory");
    } catch (const std::exception& error) {
        report(error.what());
    }
}

} // namespace tessograph
