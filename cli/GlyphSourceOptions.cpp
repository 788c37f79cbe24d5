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
            FlagRow('\0', "metrics",
                "place the glyphs by the glyph folder's metrics.fnt, a BMFont text file: each "
                "glyph it lists at its offsets from the pen, moving it by its advance, "
                "--letter-spacing and its kerning with the glyph before it on the line; one it "
                "doesn't list as without; -l defaults to the file's lineHeight",
                glyphs.Metrics)
                .StandingFor(Setting::Metrics),
            ValueRow('\0', "metrics-file", "FILE",
                "--metrics with the metrics of FILE, from the current folder",
                [&glyphs](const std::string& path) {
                    glyphs.Metrics = true;
                    glyphs.MetricsFile = path;
                }),
        } };
}

std::string MetricsPath(const GlyphSourceOptions& glyphs, const std::string& folder)
{
    return glyphs.MetricsFile.value_or(folder + "/metrics.fnt");
}

} // namespace tessograph
