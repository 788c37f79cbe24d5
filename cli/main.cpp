#include "Bmp.h"
#include "ComposeOptions.h"
#include "ComposeText.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileReplace.h"
#include "GlyphCheck.h"
#include "GlyphFolderChoice.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"
#include "PngWriter.h"
#include "SymbolTableFile.h"
#include "TextExtent.h"
#include "TextInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <unistd.h>
#include <vector>

namespace tessograph {

namespace {

bool IsPngName(const std::string& path)
{
    constexpr std::string_view suffix = ".png";
    return path.size() >= suffix.size()
        && std::equal(
            suffix.begin(), suffix.end(), path.end() - suffix.size(), [](char wanted, char given) {
                return std::tolower(static_cast<unsigned char>(given)) == wanted;
            });
}

PictureFormat FormatOf(const ComposeOptions& options)
{
    if (options.Format)
        return *options.Format;
    return options.OutputPath != "-" && IsPngName(options.OutputPath) ? PictureFormat::Png
                                                                      : PictureFormat::Bmp;
}

constexpr const char* StandardOutputName = "standard output";

// A PNG is encoded in full before the file is touched, so that a failure leaves it as it was;
// a BMP's rows go out as they stand in memory.
void WritePicture(const Bitmap& picture, PictureFormat format, const std::string& path)
{
    const std::string png = format == PictureFormat::Png ? EncodePng(picture) : std::string();
    const std::uint64_t size = format == PictureFormat::Png ? png.size() : BmpFileSize(picture);
    const ContentWriter write = [&](ByteSink& sink) {
        if (format == PictureFormat::Png)
            sink.Write({ reinterpret_cast<const std::uint8_t*>(png.data()), png.size() });
        else
            WriteBmp(picture, sink);
    };
    if (path == "-") {
        DescriptorSink standardOutput(STDOUT_FILENO, StandardOutputName);
        write(standardOutput);
    } else {
        ReplaceFileContent(path, size, write);
    }
}

std::string GlyphFolder(const ComposeOptions& options)
{
    if (!options.GlyphFolder)
        return DefaultGlyphFolder();
    CheckGlyphFolder(*options.GlyphFolder, "-g");
    return *options.GlyphFolder;
}

// Everything but the picture's size, which the numbers or a measurement give later. The table
// is loaded as the window's Load table loads it, before the text is read, as Load table comes
// before Convert.
ComposeSettings SettingsFor(const ComposeOptions& options)
{
    ComposeSettings settings;
    if (options.TablePath)
        settings.Table = LoadSymbolTableFile(*options.TablePath);
    settings.GlyphFolder = GlyphFolder(options);
    // Arguments arrive in UTF-8; the field it stands for holds Windows-1251 text.
    settings.LineHeightText = Utf8ToCp1251(options.LineHeightText);
    settings.Background = options.Background;
    return settings;
}

std::int32_t ParseOption(const std::string& text, const std::string& option)
{
    try {
        // Arguments arrive in UTF-8; the fields they stand for hold Windows-1251 text.
        return ParseInteger(Utf8ToCp1251(text));
    } catch (const Error& error) {
        throw error.WithCulprit(option);
    }
}

// The walk parses the line height at every line break, so its error can come from the
// middle of a composition: it is the one that names the line height's text.
template <typename Walk> void NamingTheLineHeight(const std::string& lineHeightText, Walk&& walk)
{
    try {
        walk();
    } catch (const Error& error) {
        if (error.Culprit().empty() && error.what() == NotAnIntegerMessage(lineHeightText))
            throw error.WithCulprit("-l");
        throw;
    }
}

// False when the text is empty: there is no picture then, and, as in the window, no number
// is parsed.
bool ComposeFile(const ComposeOptions& options)
{
    ComposeSettings settings = SettingsFor(options);
    const std::string text = ReadComposeText(options.TextPath);
    if (text.empty())
        return false;
    const PictureFormat format = FormatOf(options);
    const SizeLimitWording wording
        = format == PictureFormat::Bmp ? SizeLimitWording::Bmp : SizeLimitWording::AnyFormat;
    GlyphLibrary library;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (options.Fit) {
        NamingTheLineHeight(settings.LineHeightText, [&] {
            const TextExtent extent = MeasureText(text, settings, library);
            width = extent.Width;
            height = extent.Height;
        });
    } else {
        width = ParseOption(options.WidthText, "-W");
        height = ParseOption(options.HeightText, "-H");
    }
    CheckImageSize(width, height, wording);
    settings.Width = static_cast<std::int32_t>(width);
    settings.Height = static_cast<std::int32_t>(height);
    std::optional<Bitmap> picture;
    Pen pen;
    NamingTheLineHeight(
        settings.LineHeightText, [&] { ComposeText(picture, text, settings, pen, library); });
    WritePicture(picture.value(), format, options.OutputPath);
    return true;
}

// Windows-1251 text as UTF-8 for the screen, control characters by their code point, so
// that no field of a report line can break it or hide.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char byte : text) {
        const char32_t codePoint = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
            shown += code;
        } else {
            shown += Cp1251ToUtf8(std::string_view(&byte, 1));
        }
    }
    return shown;
}

// The exit status: 0 when every character but CR and LF has a readable glyph, 3 otherwise.
int CheckFile(const ComposeOptions& options)
{
    const ComposeSettings settings = SettingsFor(options);
    const std::string text = ReadComposeText(options.TextPath);
    GlyphLibrary library;
    const GlyphCheck check = CheckGlyphs(text, settings, library);
    if (!options.Quiet) {
        for (const GlyphCheck::Missing& missing : check.MissingGlyphs) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(missing.Character));
            const std::string name = Shown(missing.GlyphName);
            const std::string path
                = missing.LookedUp ? GlyphPathFor(settings.GlyphFolder, name) : "-";
            std::cout << "missing\t" << Shown(std::string(1, static_cast<char>(missing.Character)))
                      << '\t' << byte << '\t' << name << '\t' << path << '\t' << missing.Occurrences
                      << '\n';
        }
        for (const GlyphCheck::Unreadable& unreadable : check.UnreadableGlyphs)
            std::cout << "unreadable\t" << unreadable.File << '\t'
                      << ErrorBoxText(unreadable.Message) << '\n';
        for (const GlyphCheck::Unlistable& unlistable : check.UnlistableFolders)
            std::cout << "unlistable\t" << unlistable.Folder << '\t'
                      << ErrorBoxText("The folder can't be listed: " + unlistable.Reason) << '\n';
    }
    std::cout << check.Characters << " characters, " << check.MissingGlyphs.size()
              << " without a glyph, " << check.UnreadableGlyphs.size() << " unreadable\n";
    const bool complete = check.MissingGlyphs.empty() && check.UnreadableGlyphs.empty();
    return complete ? 0 : 3;
}

int Run(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const ComposeOptions options = ParseComposeOptions(arguments);
    int status = 0;
    if (options.ShowHelp)
        std::cout << ComposeHelpText();
    else if (options.ShowVersion)
        std::cout << "tessograph-compose " TESSOGRAPH_VERSION "\n";
    else if (options.Check)
        status = CheckFile(options);
    else if (!ComposeFile(options))
        std::cerr << "tessograph-compose: the text is empty; no picture written\n";
    if (!std::cout.flush())
        throw Error("Stream write error", StandardOutputName, SystemReason(errno));
    return status;
}

} // namespace

} // namespace tessograph

int main(int argc, char** argv)
{
    using namespace tessograph;
    // A reader that went away, or a file-size limit reached, is reported as a failed write,
    // not by dying of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const ComposeOptions::UsageError& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n' << ComposeUsageLine() << '\n';
        return 2;
    } catch (const Error& error) {
        std::cerr << "tessograph-compose: " << ErrorReportText(error) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "tessograph-compose: not enough memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n';
        return 1;
    }
}
