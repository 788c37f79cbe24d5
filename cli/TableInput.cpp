#include "TableInput.h"

#include "Cp1251.h"
#include "Error.h"
#include "SymbolTableFile.h"
#include "Utf8.h"
#include "Utf8Survey.h"

#include <optional>

namespace tessograph {

namespace {

// Hands each value to visit with its key.
template <typename Table, typename Visit> void ForEachValue(Table& table, Visit&& visit)
{
    for (int number = 1; number <= TSymbolTable::SlotCount; ++number) {
        visit(table.Slot(number).Symbol, SymbolKey(number));
        visit(table.Slot(number).ImageName, ImageKey(number));
    }
}

std::string FromUtf8(const std::string& value, const std::string& key, const std::string& path)
{
    std::string converted;
    for (std::size_t index = 0; index < value.size();) {
        const Utf8Step step = NextUtf8(value, index);
        index += step.Length;
        if (!step.Valid)
            throw Error(key + " is not valid UTF-8; --encoding utf-8 reads the table as UTF-8 too",
                path, "");
        if (step.CodePoint == 0)
            throw Error(key + " holds a NUL byte", path, "");
        const std::optional<unsigned char> byte = Cp1251ByteOf(step.CodePoint);
        if (!byte)
            throw Error(
                key + " holds " + CodePointName(step.CodePoint) + ", which Windows-1251 lacks",
                path, "");
        converted += static_cast<char>(*byte);
    }
    return converted;
}

bool LooksLikeUtf8(const TSymbolTable& table)
{
    bool valid = true;
    bool multiByte = false;
    ForEachValue(table, [&](const std::string& value, const std::string&) {
        Utf8Survey survey;
        survey.Read(value);
        survey.End();
        valid = valid && !survey.InvalidAt();
        multiByte = multiByte || survey.HasMultiByteSequence();
    });
    return valid && multiByte;
}

} // namespace

TSymbolTable ReadComposeTable(
    const std::string& path, std::optional<TextEncoding> encoding, const Notices& notices)
{
    TSymbolTable table = LoadSymbolTableFile(path);
    if (!encoding && LooksLikeUtf8(table))
        notices.Say(path
            + ": the table looks like UTF-8; it is read as Windows-1251 unless --encoding utf-8 "
              "is given, which reads the text as UTF-8 too");
    if (encoding == TextEncoding::Utf8)
        ForEachValue(table, [&path](std::string& value, const std::string& key) {
            value = FromUtf8(value, key, path);
        });
    return table;
}

} // namespace tessograph
