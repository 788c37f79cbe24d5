#include "Bmp.h"
#include "ComposeOptions.h"
#include "ComposeText.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileReplace.h"
#include "GlyphCheck.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"
#include "PngWriter.h"
#include "SymbolTableFile.h"
#include "TextExtent.h"
#include "TextFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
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

std::string ReadStandardInput()
{
    std::string bytes;
    char buffer[65536];
    for (std::size_t length; (length = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
        bytes.append(buffer, length);
    if (std::ferror(stdin))
        throw Error("Stream read error");
    return bytes;
}

// Loaded as the window's Load table loads it.
TSymbolTable LoadTable(const ComposeOptions& options)
{
    return options.TablePath ? LoadSymbolTableFile(*options.TablePath) : TSymbolTable {};
}

// Read as the window's Open text reads a file.
std::string LoadText(const ComposeOptions& options)
{
    const bool fromStandardInput = options.TextPath.empty() || options.TextPath == "-";
    const std::string loaded = fromStandardInput ? NormalizeLineBreaks(ReadStandardInput())
                                                 : LoadTextFile(options.TextPath);
    return std::string(TextUpToNul(loaded));
}

// False when the text is empty: there is no picture then, and, as in the window, no number
// is parsed.
bool ComposeFile(const ComposeOptions& options)
{
    const TSymbolTable table = LoadTable(options);
    const std::string text = LoadText(options);
    if (text.empty())
        return false;
    // Arguments arrive in UTF-8; the fields they stand for hold Windows-1251 text.
    const std::string lineHeightText = Utf8ToCp1251(options.LineHeightText);
    GlyphLibrary library;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (options.Fit) {
        const TextExtent extent
            = MeasureText(text, lineHeightText, options.GlyphFolder, table, library);
        CheckImageSize(extent.Width, extent.Height);
        width = static_cast<std::int32_t>(extent.Width);
        height = static_cast<std::int32_t>(extent.Height);
    } else {
        width = ParseInteger(Utf8ToCp1251(options.WidthText));
        height = ParseInteger(Utf8ToCp1251(options.HeightText));
    }
    std::optional<Bitmap> picture;
    Pen pen;
    ComposeText(picture, text, width, height, lineHeightText, options.Background,
        options.GlyphFolder, table, pen, library);
    // Encoded in full before the file is touched, so a failure leaves it as it was.
    const std::string bytes
        = IsPngName(options.OutputPath) ? EncodePng(picture.value()) : EncodeBmp(picture.value());
    ReplaceFileContent(options.OutputPath, bytes);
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
    const TSymbolTable table = LoadTable(options);
    const std::string text = LoadText(options);
    GlyphLibrary library;
    const GlyphCheck check = CheckGlyphs(text, options.GlyphFolder, table, library);
    if (!options.Quiet) {
        for (const GlyphCheck::Missing& missing : check.MissingGlyphs) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(missing.Character));
            const std::string name = Shown(missing.GlyphName);
            const std::string path
                = missing.LookedUp ? GlyphPathFor(options.GlyphFolder, name) : "-";
            std::cout << "missing\t" << Shown(std::string(1, static_cast<char>(missing.Character)))
                      << '\t' << byte << '\t' << name << '\t' << path << '\t' << missing.Occurrences
                      << '\n';
        }
        for (const GlyphCheck::Unreadable& unreadable : check.UnreadableGlyphs)
            std::cout << "unreadable\t" << unreadable.File << '\t'
                      << ErrorBoxText(unreadable.Message) << '\n';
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
        throw Error("Stream write error");
    return status;
}

} // namespace

} // namespace tessograph

int main(int argc, char** argv)
{
    using namespace tessograph;
    try {
        return Run(argc, argv);
    } catch (const ComposeOptions::UsageError& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n' << ComposeUsageLine() << '\n';
        return 2;
    } catch (const Error& error) {
        std::cerr << "tessograph-compose: " << ErrorBoxText(error.what()) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "tessograph-compose: not enough memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n';
        return 1;
    }
}
