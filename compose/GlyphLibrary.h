#pragma once

#include "Bitmap.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {

// Finds and decodes glyph files for one conversion. Each folder is listed at most once and
// each glyph file decoded at most once; a file's error is raised every time it is asked for.
class GlyphLibrary
{
public:
    // The decoded glyph for a glyph path (folder + "/" + Windows-1251 name + ".bmp"), or
    // nullptr when no regular file answers to it. Throws the file's read error.
    const Bitmap* Find(const std::string& glyphPath);

    // The file the path names on disk: its bytes as they stand, then the name in UTF-8, then
    // a case-insensitive match in its folder. Empty when there is none.
    std::optional<std::string> Locate(const std::string& glyphPath);

private:
    struct Entry
    {
        std::optional<Bitmap> glyph;
        std::string error;
    };

    const std::vector<std::string>& FolderListing(const std::string& folder);

    std::map<std::string, Entry> m_glyphs;
    std::map<std::string, std::vector<std::string>> m_listings;
};

} // namespace tessograph
