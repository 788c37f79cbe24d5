#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tessograph {

// Text inside the program is Windows-1251 bytes; these are its only ways onto the screen and
// back. A character the code page lacks becomes "?".
QString Cp1251ToQString(std::string_view text);
std::string QStringToCp1251(const QString& text);

// What a Windows-1251 text area can hold of a text: characters outside the code page become
// "?". Pasted and loaded text goes through this.
QString InCp1251(const QString& text);

// Typed characters also go through the DOS code page and back, which loses « » – — and others.
QString TypedInCp1251(const QString& text);

// A text area's raw text (QTextDocument::toRawText) as Windows-1251 with CR LF between lines.
std::string TextAreaBytes(const QString& rawText);

// What the program says and asks through Dialogs (messages, prompts, captions, file filters) is
// UTF-8, not Windows-1251.
QString Utf8ToQString(std::string_view text);

} // namespace tessograph
