#pragma once

#include "Bmp.h"
#include "Glyph.h"
#include "GlyphDecoder.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessograph {

// Finds and decodes glyph files for one conversion: each folder is listed at most once and
// each glyph file decoded at most once, however often it is asked for, as long as no request
// keeps more of it than the first.
class GlyphLibrary
{
public:
    // The window's BMP glyphs, unless the front end names other files.
    explicit GlyphLibrary(GlyphFileType files = BmpGlyphFiles())
        : m_files(std::move(files))
    { }

    // How the glyph paths end, for a report that names them.
    const std::string& Extension() const { return m_files.Extension; }

    // The glyph of a Windows-1251 glyph name in a folder, with at least the pixels within keep,
    // or nullptr when no regular file answers to it. Throws the file's open or read error,
    // naming the glyph path. A file is read again only for pixels that its earlier decode
    // dropped; the same glyph is then handed out, grown to what both requests keep.
    const Glyph* Find(
        const std::string& folder, const std::string& glyphName, const PixelBounds& keep = {});

    // The file on disk that answers to the glyph path: its bytes as they stand, then the name
    // spelled in UTF-8, then a case-insensitive match in its folder.
    std::optional<std::string> Locate(const std::string& folder, const std::string& glyphName);

    // False for a name that no file system the glyph sets come from can hold (one with a
    // control character): no file is looked up for it.
    static bool CanNameAFile(const std::string& glyphName);

    // The folders that could be searched but not listed (as with mode 0711), with the
    // system's reason: no match ignoring case could be looked for in them.
    const std::map<std::string, std::string>& UnlistableFolders() const { return m_unlistable; }

    // The glyph names, variants' included, that Locate found no file for, so that a front end
    // can tell afterwards why a character drew nothing. Kept only on a miss, which has already
    // looked at the disk, so that a lookup that finds its file pays nothing for it.
    const std::set<std::string>& MissedNames() const { return m_missed; }

private:
    struct ListedFile
    {
        std::string Name;
        // The name upper-cased as Windows-1251 bytes, and as UTF-8 where it spells
        // Windows-1251 text (empty otherwise).
        std::string UpperAsBytes;
        std::string UpperAsUtf8;
    };

    const std::vector<ListedFile>& Listing(const std::string& directory);
    std::optional<std::string> FindIgnoringCase(
        const std::string& glyphPath, const std::string& upperFileName);

    struct Decoded
    {
        PixelBounds Kept;
        Glyph Picture;
    };

    GlyphFileType m_files;
    std::map<std::string, Decoded> m_glyphs;
    std::map<std::string, std::vector<ListedFile>> m_listings;
    std::map<std::string, std::string> m_unlistable;
    std::set<std::string> m_missed;
};

} // namespace tessograph
