#include "FileNames.h"

namespace tessograph {

std::string ForceExtension(const std::string& fileName, const std::string& ext)
{
    const std::size_t dot = fileName.rfind('.');
    const bool hasExtension
        = dot != std::string::npos && fileName.find_first_of("\\:", dot) == std::string::npos;
    const std::string current = hasExtension ? fileName.substr(dot) : std::string();
    return current == ext ? fileName : fileName + ext;
}

} // namespace tessograph
