#include "SymbolTableFile.h"

#include "Error.h"
#include "FileReplace.h"
#include "ProfileFile.h"
#include "TextFile.h"

#include <filesystem>

namespace tessograph {

namespace {

constexpr std::string_view SymbolsSection = "Symbols";
constexpr std::string_view ImagesSection = "Images";

// A missing file is a new, empty one; anything else at the path must be read, or the keys
// could not be updated in it.
std::string ExistingContent(const std::string& path)
{
    std::error_code ignored;
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found)
        return {};
    return ReadRegularFile(path);
}

} // namespace

std::string SymbolKey(int number)
{
    return "symbol" + std::to_string(number);
}

std::string ImageKey(int number)
{
    return "kartinka" + std::to_string(number);
}

void SaveSymbolTableFile(const std::string& path, const TSymbolTable& table)
{
    try {
        ProfileFile profile(ExistingContent(path));
        for (int number = 1; number <= TSymbolTable::SlotCount; ++number)
            profile.Write(
                SymbolsSection, SymbolKey(number), QuoteForReadBack(table.Slot(number).Symbol));
        for (int number = 1; number <= TSymbolTable::SlotCount; ++number)
            profile.Write(
                ImagesSection, ImageKey(number), QuoteForReadBack(table.Slot(number).ImageName));
        ReplaceFileContent(path, profile.Bytes());
    } catch (const Error&) {
        // Whichever step failed, the user learns that the table did not reach the file.
        throw Error("Unable to write to " + path);
    }
}

TSymbolTable LoadSymbolTableFile(const std::string& path)
{
    const ProfileFile profile(ReadRegularFile(path));
    TSymbolTable table;
    for (int number = 1; number <= TSymbolTable::SlotCount; ++number)
        table.Slot(number) = { profile.Read(SymbolsSection, SymbolKey(number)),
            profile.Read(ImagesSection, ImageKey(number)) };
    return table;
}

} // namespace tessograph
