#pragma once

#include <string>

namespace tessograph {

// What command logic asks of a person. The window passes its Qt implementation, tests pass
// scripted answers. Every text crossing this interface is UTF-8, ready for the screen;
// callers convert Windows-1251 text on their side.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The message box: caption "Tessograph", no icon, "\r\n" as line breaks, one "OK".
    virtual void ShowMessage(const std::string& text) = 0;

    // The error box: caption "Tessograph", the error icon, one "OK". The text is shown as
    // given; the full-stop rule is the caller's (ErrorBoxText).
    virtual void ShowError(const std::string& text) = 0;
};

} // namespace tessograph
