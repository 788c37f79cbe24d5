#pragma once

#include "ComposeOptions.h"
#include "Notices.h"

namespace tessograph {

// Composes the text into the picture, its pages or its PDF as the options ask. False when the
// text is empty: there is no picture then, and, as in the window, no number is parsed. What
// it drew less than asked, or took for other than it may be, it tells notices.
bool ComposeFile(const ComposeOptions& options, const Notices& notices);

} // namespace tessograph
