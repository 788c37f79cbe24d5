#include "Error.h"

namespace tessograph {

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

std::string CannotOpenFileMessage(const std::string& path)
{
    return "Cannot open file " + path;
}

std::string CannotCreateFileMessage(const std::string& path)
{
    return "Cannot create file " + path;
}

} // namespace tessograph
