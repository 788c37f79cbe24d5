#pragma once

#include <string>

namespace tessograph {

// Only regular files (or links to them) are read or replaced: a folder, a pipe or a device is
// refused, so that nothing blocks or reads without end.
bool IsRegularFile(const std::string& path);
bool IsRegularFile(int descriptor);

} // namespace tessograph
