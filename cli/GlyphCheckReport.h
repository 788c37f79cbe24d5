#pragma once

#include "ComposeOptions.h"
#include "Notices.h"

#include <ostream>

namespace tessograph {

// --check: writes to out a line per character without a readable glyph (and per unreadable
// file, unlistable folder and, with variants, glyph with variants) and the summary line. The
// exit status: 0 when every character but CR and LF has a readable glyph, 3 otherwise. What
// standard output's lines don't say goes to notices.
int CheckFile(const ComposeOptions& options, std::ostream& out, const Notices& notices);

} // namespace tessograph
