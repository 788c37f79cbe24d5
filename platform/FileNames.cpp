#include "FileNames.h"

namespace tessograph {

std::string ForceExtension(const std::string& fileName, const std::string& ext)
{
    return fileName.ends_with(ext) ? fileName : fileName + ext;
}

} // namespace tessograph
