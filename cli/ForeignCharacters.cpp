#include "ForeignCharacters.h"

#include "Cp1251.h"
#include "Utf8.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace tessograph {

std::vector<ForeignCharacter> ConvertUtf8Text(std::string& text)
{
    std::vector<ForeignCharacter> foreign;
    std::unordered_map<char32_t, std::size_t> foreignIndex;
    const std::string_view bytes = text;
    std::size_t read = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::size_t written = 0;
    while (read < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[read]);
        if (byte < 0x80) {
            text[written++] = static_cast<char>(byte);
            ++read;
            continue;
        }
        const Utf8Step step = NextUtf8(bytes, read);
        read += step.Length;
        if (const std::optional<unsigned char> converted = Cp1251ByteOf(step.CodePoint)) {
            text[written++] = static_cast<char>(*converted);
            continue;
        }
        const auto [entry, added] = foreignIndex.try_emplace(step.CodePoint, foreign.size());
        if (added)
            foreign.push_back({ step.CodePoint, 0, written });
        ++foreign[entry->second].Occurrences;
        text[written++] = ForeignStandIn;
    }
    text.resize(written);
    return foreign;
}

} // namespace tessograph
