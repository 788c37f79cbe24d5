#include "GlyphSourceOptions.h"

#include "WordRow.h"

namespace tessograph {

OptionGroup GlyphSourceGroup(GlyphSourceOptions& glyphs)
{
    return { "Glyphs",
        {
            { .ShortName = 'g',
                .LongName = "glyphs",
                .Placeholder = "DIR",
                .Help = "glyph folder",
                .Default = "letters in the current folder when it is one, else letters beside "
                           "this program, else the installed set ../lib/tessograph/letters",
                .StandsFor = Setting::GlyphFolder,
                .Apply = [&glyphs](const std::string& folder) { glyphs.Folder = folder; } },
            { .ShortName = 't',
                .LongName = "table",
                .Placeholder = "FILE",
                .Help = "a .tblsmbl symbol table to apply",
                .Default = "empty table",
                .Apply = [&glyphs](const std::string& path) { glyphs.TablePath = path; } },
            WordRow<PictureFormat>("glyph-ext", "glyph file type",
                { { "bmp", PictureFormat::Bmp }, { "png", PictureFormat::Png } },
                "the glyph files are NAME.bmp or NAME.png; a PNG glyph's alpha lets what is "
                "under it show",
                "bmp", [&glyphs](PictureFormat format) { glyphs.FileFormat = format; }),
        } };
}

} // namespace tessograph
