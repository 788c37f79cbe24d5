#include "TextCodec.h"

#include "Cp1251.h"
#include "Cp866.h"

namespace tessograph {

namespace {

// Walks UTF-16 text by code point: a surrogate pair is one character, and a lone surrogate is
// handed on as it stands, which no code page holds.
template <typename Visit> void ForEachCodePoint(const QString& text, Visit visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else {
            visit(char32_t { unit.unicode() });
        }
    }
}

} // namespace

QString Cp1251ToQString(std::string_view text)
{
    // Every character of the code page lies in the basic plane: one UTF-16 unit per byte.
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text)
        *out++ = QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(byte))));
    return result;
}

std::string QStringToCp1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    ForEachCodePoint(text,
        [&bytes](char32_t codePoint) { bytes += static_cast<char>(UnicodeToCp1251(codePoint)); });
    return bytes;
}

QString InCp1251(const QString& text)
{
    return Cp1251ToQString(QStringToCp1251(text));
}

QString TypedInCp1251(const QString& text)
{
    std::string bytes = QStringToCp1251(text);
    for (char& byte : bytes)
        byte = static_cast<char>(Cp1251ThroughCp866(static_cast<unsigned char>(byte)));
    return Cp1251ToQString(bytes);
}

std::string TextAreaBytes(const QString& rawText)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(rawText.size()));
    ForEachCodePoint(rawText, [&bytes](char32_t codePoint) {
        // The document separates its blocks by U+2029; U+2028 breaks a line inside a block.
        if (codePoint == QChar::ParagraphSeparator || codePoint == QChar::LineSeparator)
            bytes += "\r\n";
        else
            bytes += static_cast<char>(UnicodeToCp1251(codePoint));
    });
    return bytes;
}

QString Utf8ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tessograph
