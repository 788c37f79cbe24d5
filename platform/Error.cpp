#include "Error.h"

#include <cstring>

namespace tessograph {

std::string ErrorBoxText(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

Error Error::WithFile(const std::string& file) const
{
    if (HasCulprit())
        return *this;
    return Error(what(), file, m_reason);
}

Error Error::WithSetting(Setting setting) const
{
    if (HasCulprit())
        return *this;
    return AboutSetting(setting);
}

Error Error::AboutSetting(Setting setting) const
{
    Error about(what(), setting);
    about.m_file = m_file;
    about.m_reason = m_reason;
    return about;
}

std::string ErrorReportText(const Error& error, const std::string& settingName)
{
    const std::string message = error.what();
    const std::string& culprit = error.File().empty() ? settingName : error.File();
    std::string text;
    // Messages that name a path end with it.
    if (!culprit.empty() && !message.ends_with(" " + culprit))
        text = culprit + ": ";
    text += message;
    if (!error.Reason().empty())
        text += ": " + error.Reason();
    return ErrorBoxText(text);
}

std::string SystemReason(int errorNumber)
{
    // The reentrant form, since files are saved on several threads at once.
    char buffer[256];
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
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
