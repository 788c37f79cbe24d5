#include "GlyphNaming.h"

#include "Cp1251.h"

#include <array>
#include <string_view>

namespace tessograph {

namespace {

struct ReservedWord
{
    char Character;
    std::string_view Word;
};

// The characters a file name can't hold, in the order they are compared.
constexpr std::array<ReservedWord, 9> ReservedWords = { {
    { '?', "question" },
    { ':', "colon" },
    { '"', "quote" },
    { '/', "slash" },
    { '\\', "backslash" },
    { '*', "star" },
    { '|', "vertslash" },
    { '<', "left" },
    { '>', "right" },
} };

} // namespace

std::string GlyphNameFor(unsigned char character, const TSymbolTable& table)
{
    std::string name(1, static_cast<char>(character));
    if (Cp1251UpperCase(character) != character)
        name = "s_" + name;
    name = SubstituteSymbol(std::move(name), table);
    if (name.size() == 1) {
        for (const ReservedWord& reserved : ReservedWords) {
            if (name[0] == reserved.Character)
                return std::string(reserved.Word);
        }
    }
    return name;
}

std::string SubstituteSymbol(std::string name, const TSymbolTable& table)
{
    for (int number = 1; number <= TSymbolTable::SlotCount; ++number) {
        const TSymbolSlot& slot = table.Slot(number);
        if (name == slot.Symbol)
            name = slot.ImageName;
    }
    return name;
}

std::string GlyphPathFor(
    const std::string& folder, const std::string& name, std::string_view extension)
{
    std::string path = folder + "/" + name;
    path += extension;
    return path;
}

} // namespace tessograph
