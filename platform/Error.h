#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tessograph {

// The one error a person sees: it carries the finished message (UTF-8, ready for the screen).
// Beside it, for a report that can say more than the window's box, the culprit (the file on
// disk or the option the message is about) and the system's reason; the box shows neither.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
    { }
    Error(const std::string& message, std::string culprit, std::string reason)
        : std::runtime_error(message)
        , m_culprit(std::move(culprit))
        , m_reason(std::move(reason))
    { }

    const std::string& Culprit() const { return m_culprit; }
    const std::string& Reason() const { return m_reason; }

    // The same error about the given culprit, unless it already names one.
    Error WithCulprit(const std::string& culprit) const
    {
        return Error(what(), m_culprit.empty() ? culprit : m_culprit, m_reason);
    }

private:
    std::string m_culprit;
    std::string m_reason;
};

// The error box appends a full stop unless the message is empty or ends in a character at or
// below "." (so "...value" gets one and "error." or "x)" do not).
std::string ErrorBoxText(const std::string& message);

// "CULPRIT: MESSAGE: REASON" with the box's full-stop rule; the culprit is left out where the
// message ends in it already ("Cannot open file PATH").
std::string ErrorReportText(const Error& error);

// The system's words for an errno value.
std::string SystemReason(int errorNumber);

// Messages name paths; a path is the file system's bytes, shown as UTF-8 where it is valid.
std::string CannotOpenFileMessage(const std::string& path);
std::string CannotCreateFileMessage(const std::string& path);

} // namespace tessograph
