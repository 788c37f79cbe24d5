#pragma once

#include <string>

namespace tessograph {

// Appends ext unless the name already ends in exactly that extension (letter case included).
// The extension runs from the last "." to the end when no "\" or ":" follows that "."; "/"
// does not end it, so names keep the behaviour users know from the original platform.
std::string ForceExtension(const std::string& fileName, const std::string& ext);

} // namespace tessograph
