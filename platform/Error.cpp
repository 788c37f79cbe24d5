#include "Error.h"

#include <cstring>

namespace tessograph {

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

std::string ErrorReportText(const Error& error)
{
    const std::string message = error.what();
    std::string text;
    // Messages that name a path end with it.
    if (!error.Culprit().empty() && !message.ends_with(" " + error.Culprit()))
        text = error.Culprit() + ": ";
    text += message;
    if (!error.Reason().empty())
        text += ": " + error.Reason();
    return ErrorBoxText(text);
}

std::string SystemReason(int errorNumber)
{
    return std::strerror(errorNumber);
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
