#include "GlyphLibrary.h"

#include "Bmp.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileBytes.h"
#include "FileKind.h"
#include "GlyphNaming.h"

#include <algorithm>
#include <filesystem>

namespace tessograph {

namespace {

std::string UpperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(Cp1251UpperCase(static_cast<unsigned char>(c)));
    return text;
}

bool HasHighBytes(const std::string& text)
{
    return std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The Windows-1251 text a UTF-8 file name spells, or empty when it spells none exactly.
std::string Cp1251FromUtf8Name(const std::string& name)
{
    if (!HasHighBytes(name))
        return {};
    std::string text = Utf8ToCp1251(name);
    return Cp1251ToUtf8(text) == name ? text : std::string {};
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

const Glyph* GlyphLibrary::Find(
    const std::string& folder, const std::string& glyphName, const PixelBounds& keep)
{
    const std::optional<std::string> file = Locate(folder, glyphName);
    if (!file)
        return nullptr;
    const auto known = m_glyphs.find(*file);
    if (known != m_glyphs.end() && known->second.Kept.Covers(keep))
        return &known->second.Picture;
    // Decoded again to keep what both requests ask for, into the same entry, so that a glyph
    // handed out before stays valid.
    const PixelBounds wanted = known == m_glyphs.end()
        ? keep
        : PixelBounds { std::max(keep.MaxWidth, known->second.Kept.MaxWidth),
              std::max(keep.MaxHeight, known->second.Kept.MaxHeight) };
    Glyph glyph;
    try {
        const std::string glyphPath
            = GlyphPathFor(folder, Cp1251ToUtf8(glyphName), m_files.Extension);
        FileBytes bytes(*file, glyphPath);
        glyph = m_files.Decode(bytes, wanted);
    } catch (const Error& error) {
        throw error.WithFile(*file);
    }
    Decoded& entry = m_glyphs[*file];
    entry.Kept = wanted;
    entry.Picture = std::move(glyph);
    return &entry.Picture;
}

std::optional<std::string> GlyphLibrary::Locate(
    const std::string& folder, const std::string& glyphName)
{
    if (!CanNameAFile(glyphName))
        return std::nullopt;

    const std::string asBytes = GlyphPathFor(folder, glyphName, m_files.Extension);
    if (IsRegularFile(asBytes))
        return asBytes;
    const bool hasHighBytes = HasHighBytes(glyphName);
    const std::string asUtf8
        = hasHighBytes ? GlyphPathFor(folder, Cp1251ToUtf8(glyphName), m_files.Extension) : "";
    if (hasHighBytes && IsRegularFile(asUtf8))
        return asUtf8;

    const std::string fileName = glyphName.substr(glyphName.rfind('/') + 1) + m_files.Extension;
    const std::string upperFileName = UpperCased(fileName);
    if (auto found = FindIgnoringCase(asBytes, upperFileName))
        return found;
    if (hasHighBytes && DirectoryOf(asUtf8) != DirectoryOf(asBytes)) {
        if (auto found = FindIgnoringCase(asUtf8, upperFileName))
            return found;
    }
    m_missed.insert(glyphName);
    return std::nullopt;
}

bool GlyphLibrary::CanNameAFile(const std::string& glyphName)
{
    return std::none_of(glyphName.begin(), glyphName.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<std::string> GlyphLibrary::FindIgnoringCase(
    const std::string& glyphPath, const std::string& upperFileName)
{
    const std::string directory = DirectoryOf(glyphPath);
    for (const ListedFile& file : Listing(directory)) {
        if (file.UpperAsBytes != upperFileName && file.UpperAsUtf8 != upperFileName)
            continue;
        std::string path = directory == "/" ? "/" + file.Name : directory + "/" + file.Name;
        if (IsRegularFile(path))
            return path;
    }
    return std::nullopt;
}

const std::vector<GlyphLibrary::ListedFile>& GlyphLibrary::Listing(const std::string& directory)
{
    auto [entry, inserted] = m_listings.try_emplace(directory);
    if (!inserted)
        return entry->second;
    std::vector<ListedFile>& files = entry->second;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        std::string asUtf8 = Cp1251FromUtf8Name(name);
        files.push_back({ name, UpperCased(name), asUtf8.empty() ? "" : UpperCased(asUtf8) });
    }
    // A subfolder that isn't there simply holds no glyph; one that refuses its listing is
    // worth saying.
    if (error && error != std::errc::no_such_file_or_directory
        && error != std::errc::not_a_directory)
        m_unlistable.try_emplace(directory, error.message());
    std::sort(files.begin(), files.end(),
        [](const ListedFile& a, const ListedFile& b) { return a.Name < b.Name; });
    return files;
}

} // namespace tessograph
