#pragma once

#include <string>

namespace tessograph {

// Appends ext (a dot and letters) unless the name already ends in exactly it, letter case
// included.
std::string ForceExtension(const std::string& fileName, const std::string& ext);

} // namespace tessograph
