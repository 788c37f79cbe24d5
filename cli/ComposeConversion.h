#pragma once

#include "ComposeOptions.h"

namespace tessograph {

// Composes the text into the picture, its pages or its PDF as the options ask. False when the
// text is empty: there is no picture then, and, as in the window, no number is parsed.
bool ComposeFile(const ComposeOptions& options);

} // namespace tessograph
