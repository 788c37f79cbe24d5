#include "SettingsFromOptions.h"

#include "Cp1251.h"
#include "GlyphFolderChoice.h"
#include "MetricsFile.h"
#include "PngGlyphReader.h"
#include "TableInput.h"

namespace tessograph {

namespace {

std::string GlyphFolder(const GlyphSourceOptions& glyphs)
{
    if (!glyphs.Folder)
        return DefaultGlyphFolder();
    CheckGlyphFolder(*glyphs.Folder);
    return *glyphs.Folder;
}

} // namespace

ComposeSettings SettingsFor(const ComposeOptions& options, const Notices& notices)
{
    ComposeSettings settings;
    if (options.Glyphs.TablePath)
        settings.Table
            = ReadComposeTable(*options.Glyphs.TablePath, options.Text.Encoding, notices);
    settings.GlyphFolder = GlyphFolder(options.Glyphs);
    if (options.Glyphs.Metrics)
        settings.Metrics = ReadMetricsFile(MetricsPath(options.Glyphs, settings.GlyphFolder));
    // Arguments arrive in UTF-8; the field it stands for holds Windows-1251 text.
    settings.LineHeightText = Utf8ToCp1251(options.Size.LineHeightText.value_or(
        settings.Metrics ? std::to_string(settings.Metrics->LineHeight()) : DefaultLineHeightText));
    settings.Background = options.Paper.Background;
    settings.Layout = options.Layout;
    settings.Look = options.Look;
    settings.Ink = options.Paper.Ink;
    settings.Paper = { options.Paper.Rules, options.Paper.MarginRule };
    return settings;
}

GlyphFileType GlyphFilesFor(const ComposeOptions& options)
{
    return options.Glyphs.FileFormat == PictureFormat::Png ? PngGlyphFiles() : BmpGlyphFiles();
}

} // namespace tessograph
