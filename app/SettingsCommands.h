#pragma once

#include "Dialogs.h"

#include <string>

namespace tessograph {

// The folder of the running program file with every link on the way resolved, as the file
// system spells it; the working folder where the system can't tell.
std::string RunningProgramFolder();

// The glyph-folder command. The folder dialog preselects "letters" beside the program file when
// that is a folder; OK stores the chosen folder, Cancel leaves glyphFolder as it was.
void ChooseGlyphFolder(
    Dialogs& dialogs, std::string& glyphFolder, const std::string& programFolder);

// The texts of the help and information boxes, UTF-8, with "\r\n" between lines.
std::string HelpText();
std::string InformationText();

} // namespace tessograph
