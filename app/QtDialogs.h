#pragma once

#include "ColourDialog.h"
#include "Dialogs.h"
#include "FileNameDialog.h"

namespace tessograph {

// The window's dialogs. Its message and error boxes are modal, centred on the screen, captioned
// "Tessograph", with one "OK", which Enter and Escape also choose.
class QtDialogs : public Dialogs
{
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::optional<std::string> AskText(
        const std::string& caption, const std::string& prompt) override;
    bool Confirm(const std::string& question) override;
    std::optional<std::string> AskFileName(FileDialog dialog, const std::string& filter) override;
    std::optional<FontChoice> AskFont(const FontChoice& font) override;
    std::optional<Pixel> AskColour(Pixel colour) override;
    std::optional<std::string> AskFolder(
        const std::string& prompt, const std::string& preselected) override;

private:
    FileNameDialog OpenDialog1 { FileDialog::Open };
    FileNameDialog SaveDialog1 { FileDialog::Save };
    ColourDialog ColorDialog1;
};

} // namespace tessograph
