#include "Bmp.h"
#include "ComposeOptions.h"
#include "ComposeText.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileReplace.h"
#include "IntegerParser.h"
#include "PngWriter.h"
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

// Reads the text as the window's Open text does. False when it is empty: there is no
// picture then, and, as in the window, no number is parsed.
bool ComposeFile(const ComposeOptions& options)
{
    const bool fromStandardInput = options.TextPath.empty() || options.TextPath == "-";
    const std::string loaded = fromStandardInput ? NormalizeLineBreaks(ReadStandardInput())
                                                 : LoadTextFile(options.TextPath);
    const std::string text(TextUpToNul(loaded));
    if (text.empty())
        return false;
    // Arguments arrive in UTF-8; the fields they stand for hold Windows-1251 text.
    const std::int32_t width = ParseInteger(Utf8ToCp1251(options.WidthText));
    const std::int32_t height = ParseInteger(Utf8ToCp1251(options.HeightText));
    std::optional<Bitmap> picture;
    Pen pen;
    ComposeText(picture, text, width, height, Utf8ToCp1251(options.LineHeightText),
        options.Background, options.GlyphFolder, TSymbolTable {}, pen);
    // Encoded in full before the file is touched, so a failure leaves it as it was.
    const std::string bytes
        = IsPngName(options.OutputPath) ? EncodePng(picture.value()) : EncodeBmp(picture.value());
    ReplaceFileContent(options.OutputPath, bytes);
    return true;
}

int Run(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const ComposeOptions options = ParseComposeOptions(arguments);
    if (options.ShowHelp)
        std::cout << ComposeHelpText() << std::flush;
    else if (options.ShowVersion)
        std::cout << "tessograph-compose " TESSOGRAPH_VERSION "\n" << std::flush;
    else if (!ComposeFile(options))
        std::cerr << "tessograph-compose: the text is empty; no picture written\n";
    if (!std::cout)
        throw Error("Stream write error");
    return 0;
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
