#include "GlyphSourceOptions.h"

#include "WordRow.h"

namespace tessograph {

OptionGroup GlyphSourceGroup(GlyphSourceOptions& glyphs)
{
    return { "Glyphs",
        {
            ValueRow('g', "glyphs", "DIR", "glyph folder",
                [&glyphs](const std::string& folder) { glyphs.Folder = folder; })
                .WithDefault("letters in the current folder when it is one, else letters beside "
                             "this program, else the installed set ../lib/tessograph/letters")
                .StandingFor(Setting::GlyphFolder),
            ValueRow('t', "table", "FILE", "a .tblsmbl symbol table to apply",
                [&glyphs](const std::string& path) { glyphs.TablePath = path; })
                .WithDefault("empty table"),
            WordRow<PictureFormat>("glyph-ext", "glyph file type",
                { { "bmp", PictureFormat::Bmp }, { "png", PictureFormat::Png } },
                "the glyph files are NAME.bmp or NAME.png; a PNG glyph's alpha lets what is "
                "under it show",
                "bmp", [&glyphs](PictureFormat format) { glyphs.FileFormat = format; }),
        } };
}

} // namespace tessograph
