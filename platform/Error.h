#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tessograph {

// The settings an error can be about. The core knows which one it is when it raises the error;
// each front end names it its own way (the command line by its option, while the window's box
// shows the message alone).
enum class Setting
{
    None,
    Width,
    Height,
    LineHeight,
    LetterSpacing,
    WordSpacing,
    GlyphFolder,
    // The size measured from what the text draws.
    FittedSize,
    // Where the picture or its pages go.
    Output,
    // The picture's width and height together, where a picture of that size can't be made.
    PictureSize,
    // The same, set by a paper size at a print resolution.
    PageSize,
    // The glyph set's metrics, where they lead to what can't be drawn.
    Metrics
};

// The one error a person sees: it carries the finished message (UTF-8, ready for the screen).
// Beside it, for a report that can say more than the window's box, the culprit (the file on
// disk or the setting the message is about) and the system's reason; the box shows neither.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
    { }
    Error(const std::string& message, std::string file, std::string reason)
        : std::runtime_error(message)
        , m_file(std::move(file))
        , m_reason(std::move(reason))
    { }
    Error(const std::string& message, Setting setting)
        : std::runtime_error(message)
        , m_setting(setting)
    { }

    const std::string& File() const { return m_file; }
    Setting About() const { return m_setting; }
    const std::string& Reason() const { return m_reason; }

    // The same error about the given file or setting, unless it names a culprit already.
    Error WithFile(const std::string& file) const;
    Error WithSetting(Setting setting) const;
    // The same error about another setting, for a front end that knows which of its own
    // settings gave the value the error is about.
    Error AboutSetting(Setting setting) const;

private:
    bool HasCulprit() const { return !m_file.empty() || m_setting != Setting::None; }

    std::string m_file;
    Setting m_setting = Setting::None;
    std::string m_reason;
};

// The error box appends a full stop unless the message is empty or ends in a character at or
// below "." (so "...value" gets one and "error." or "x)" do not).
std::string ErrorBoxText(const std::string& message);

// "CULPRIT: MESSAGE: REASON" with the box's full-stop rule. The culprit is the file, else
// settingName, the front end's name for the setting; it is left out where the message ends in
// it already ("Cannot open file PATH").
std::string ErrorReportText(const Error& error, const std::string& settingName = {});

// The system's words for an errno value.
std::string SystemReason(int errorNumber);

// Messages name paths; a path is the file system's bytes, shown as UTF-8 where it is valid.
std::string CannotOpenFileMessage(const std::string& path);
std::string CannotCreateFileMessage(const std::string& path);

} // namespace tessograph
