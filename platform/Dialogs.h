#pragma once

#include "Bitmap.h"
#include "FontChoice.h"

#include <optional>
#include <string>

namespace tessograph {

// The window's two file dialogs, each shared by the commands that open or save a file.
enum class FileDialog
{
    Open,
    Save,
};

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

    // The text prompt: the caption, the prompt line above a one-line edit box that opens empty
    // and holds at most 255 characters, "OK" (Enter) and "Cancel" (Escape). Gives the text
    // confirmed with OK, possibly empty; nothing on Cancel or when the prompt is closed.
    virtual std::optional<std::string> AskText(
        const std::string& caption, const std::string& prompt)
        = 0;

    // The confirmation: caption "Information", the information icon, the question, "&Yes"
    // (Enter) and "&No" (Escape). Only Yes gives true; closing the dialog counts as No.
    virtual bool Confirm(const std::string& question) = 0;

    // Shows the file dialog with filter ("description|pattern|", one pair per entry) and the
    // full path last confirmed in that dialog pre-filled. Gives the confirmed full path as the
    // file system spells it, not re-encoded; nothing on Cancel.
    virtual std::optional<std::string> AskFileName(FileDialog dialog, const std::string& filter)
        = 0;

    // The font dialog, opened with font: its face, size, style, effects and colour. OK gives the
    // font chosen, whose colour stays font's unless one was picked from the dialog's colour
    // list; Cancel gives nothing.
    virtual std::optional<FontChoice> AskFont(const FontChoice& font) = 0;

    // The colour dialog, opened with colour selected and the run's custom colours. OK gives the
    // colour chosen; Cancel gives nothing.
    virtual std::optional<Pixel> AskColour(Pixel colour) = 0;

    // The folder dialog: the prompt above a tree of folders that begins at the file system's
    // root, with preselected selected unless it is empty. OK gives the chosen folder's full
    // path as the file system spells it, without a trailing "/" except for the root itself;
    // Cancel gives nothing.
    virtual std::optional<std::string> AskFolder(
        const std::string& prompt, const std::string& preselected)
        = 0;
};

} // namespace tessograph
