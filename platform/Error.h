#pragma once

#include <stdexcept>
#include <string>

namespace tessograph {

// The one error a person sees: it carries the finished message (UTF-8, ready for the screen).
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
    { }
};

// The error box appends a full stop unless the message is empty or already ends in a
// character at or below "." (so "...value" gets one and "error." or "x)" do not).
std::string ErrorBoxText(const std::string& message);

// Messages name paths; a path is the file system's bytes, shown as UTF-8 where it is valid.
std::string CannotOpenFileMessage(const std::string& path);
std::string CannotCreateFileMessage(const std::string& path);

} // namespace tessograph
