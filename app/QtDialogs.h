#pragma once

#include "Dialogs.h"

namespace tessograph {

// The window's dialogs: modal boxes centred on the screen, captioned "Tessograph", with Qt's
// own "OK", which Enter and Escape also choose.
class QtDialogs : public Dialogs
{
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
};

} // namespace tessograph
