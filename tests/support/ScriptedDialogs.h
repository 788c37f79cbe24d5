#pragma once

#include "Dialogs.h"

#include <string>
#include <vector>

namespace tessograph {

// Dialogs for tests: records every box shown, in order, and answers nothing by itself.
class ScriptedDialogs : public Dialogs
{
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void ShowError(const std::string& text) override { Errors.push_back(text); }

    std::vector<std::string> Messages;
    std::vector<std::string> Errors;
};

} // namespace tessograph
