#pragma once

#include <string>

namespace tessograph {

// The glyph folder when none is given: "letters" here when it is a folder, else "letters"
// beside the real executable (a build), else the installed set ../lib/tessograph/letters
// from it. Throws an Error naming every place tried when none is a folder.
std::string DefaultGlyphFolder();

// Throws an Error about the glyph folder when it does not exist, is no folder or can't be
// searched: every glyph would then be missing without a word.
void CheckGlyphFolder(const std::string& folder);

} // namespace tessograph
