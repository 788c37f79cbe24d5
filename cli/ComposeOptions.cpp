#include "ComposeOptions.h"

#include "CommandLine.h"
#include "LayoutOptions.h"
#include "LookOptions.h"
#include "PageFileNames.h"
#include "PictureFile.h"
#include "UsageError.h"

namespace tessograph {

namespace {

void CheckTransparent(const ComposeOptions& options)
{
    CheckNothingUnderTransparent(options.Paper);
    if (PictureFormatFor(options.Output.Format, options.Output.Path) != PictureFormat::Png)
        throw UsageError(
            "--transparent writes PNG only: give -o a name ending in .png, or --format png");
}

// A name that a viewer would take for a picture of a type not written here gets one only
// when --format says so. With pages, name is the first page's.
void CheckPictureName(const OutputOptions& output, const std::string& name)
{
    if (output.Format)
        return;
    if (const std::optional<std::string> type = ForeignPictureType(name))
        throw UsageError("-o: '" + output.Path + "' is a name for " + *type
            + ", which tessograph-compose doesn't write; give a name ending in .bmp, .png or "
              ".pdf, or --format to say what to write");
}

void CheckPageNames(const OutputOptions& output)
{
    if (output.Path == "-")
        throw UsageError("--pages writes a file per page, so -o can't be standard output");
    // A PDF takes every page, so its name is no pattern.
    if (PictureFormatFor(output.Format, output.Path) == PictureFormat::Pdf) {
        if (output.Path.find('%') != std::string::npos)
            throw UsageError("-o: '" + output.Path
                + "' has a %, but a PDF holds every page in one file, so its name is no "
                  "pattern; give a name without %");
        return;
    }
    // The page names differ in their numbers alone, so the first stands for them all.
    CheckPictureName(output, PageFileNames(output.Path).NameOf(1));
}

// The options that only decide together whether the run makes sense.
void CheckTogether(ComposeOptions& options, const GivenOptions& given)
{
    if (options.Quiet && !options.Check)
        throw UsageError("--quiet goes with --check only");
    if (options.Check && options.Size.Fit)
        throw UsageError("--check composes nothing, so --fit can't go with it");
    if (!options.Check && options.Output.Path.empty())
        throw UsageError("no output file given (-o FILE)");
    if (options.Size.Fit && options.Layout.Pages)
        throw UsageError("--fit sizes one picture, so it can't go with --pages");
    if (!options.Check && options.Layout.Pages)
        CheckPageNames(options.Output);
    else if (!options.Check)
        CheckPictureName(options.Output, options.Output.Path);
    if (options.Glyphs.Metrics && given.Has("valign"))
        throw UsageError(std::string(given.Has("metrics") ? "--metrics" : "--metrics-file")
            + " places every glyph by its offsets, so --valign can't go with it");
    FinishSize(options.Size, given);
    if (!options.Check && options.Paper.Transparent)
        CheckTransparent(options);
}

} // namespace

std::vector<OptionGroup> ComposeOptionGroups(ComposeOptions& options)
{
    return {
        OutputGroup(options.Output),
        GlyphSourceGroup(options.Glyphs),
        TextGroup(options.Text),
        SizeGroup(options.Size),
        LayoutGroup(options.Layout),
        LookGroup(options.Look),
        PaperGroup(options.Paper),
        ThreadGroup(options.Work),
        { "Checking and help",
            {
                FlagRow('\0', "check",
                    "write no picture; list the characters that have no readable glyph (-o, -W, "
                    "-H and -l are not used)",
                    options.Check),
                FlagRow('\0', "quiet", "with --check: print the summary line only", options.Quiet),
                FlagRow('h', "help", "show this help and exit", options.ShowHelp),
                FlagRow('\0', "version", "show the version and exit", options.ShowVersion),
            } },
    };
}

ComposeOptions ParseComposeOptions(std::span<const std::string> arguments)
{
    ComposeOptions options;
    bool haveTextPath = false;
    const std::vector<OptionGroup> groups = ComposeOptionGroups(options);
    const GivenOptions given = ParseArguments(groups, arguments, [&](const std::string& operand) {
        if (haveTextPath)
            throw UsageError(
                "more than one text file given: '" + options.TextPath + "' and '" + operand + "'");
        options.TextPath = operand;
        haveTextPath = true;
    });
    if (!options.ShowHelp && !options.ShowVersion)
        CheckTogether(options, given);
    return options;
}

std::string ComposeUsageLine()
{
    return "Usage: tessograph-compose [OPTIONS] -o FILE [TEXT_FILE], or --check [OPTIONS] "
           "[TEXT_FILE]; --help lists the options";
}

std::string ComposeHelpText()
{
    ComposeOptions defaults;
    return R"(Usage: tessograph-compose [OPTIONS] -o FILE [TEXT_FILE]
       tessograph-compose --check [--quiet] [OPTIONS] [TEXT_FILE]
Draws a text with a glyph file (BMP or PNG) per character into BMP, PNG or PDF.

)" + OptionHelp(ComposeOptionGroups(defaults))
        + HelpEntry("  TEXT_FILE",
            "the text (Windows-1251 unless --encoding says otherwise): a file, a FIFO or a "
            "pipe such as <(command); \"-\" or absent: standard input",
            "")
        + R"(
The numbers of -W, -H and -l are decimal with an optional sign, or hexadecimal
after $, x, X, 0x or 0X; all others are decimal only, those of --dpi, the
jitters and --seed without a sign; one jitter number stands for both. A picture
of zero width or height is written as a file of zero bytes, also for a .png
name, since PNG can't hold a picture without pixels. An empty text writes
nothing. No picture goes to a terminal: redirect standard output for "-". The
words of --format, --glyph-ext, --encoding, --page, --align, --valign, --blend
and the line of --rules are taken in any letter case.

The text ends at its first NUL byte; a notice on standard error gives the NUL's
offset (counted from 0). With --encoding utf-8 the text and the table are
converted to Windows-1251: a UTF-8 byte-order mark at the text's start is
skipped, and bytes that are no UTF-8 are an error giving their offset. A
character that Windows-1251 lacks draws nothing and takes no room, as a
character without a glyph does; in the table it is an error. Without
--encoding, a text or table that looks like UTF-8, or a text that starts with a
UTF-16 byte-order mark, gets a warning and is read as Windows-1251 all the same.

With --pages each page is written as it is finished, to the name that FILE gives
with its %d (an optional 0 and width of up to two digits, as in %03d) replaced
by the page number, from 1; %% is a percent sign. A FILE without %d is fine for
a text that fills one page. The line breaks at the end of the text start no
page. Page files of an earlier run with more pages are not removed. The margins
must leave room: L + R less than the width with --wrap, T + B less than the
height with --pages; otherwise they only move the text.

A PDF holds every page, each its picture alone at the print resolution, without
--pages the picture cut as in other formats; a page can be at most 14400 points
(200 inches) a side. Its FILE is one name, so with --pages it can't hold a %.
Without --dpi or --page, BMP and PNG files are written with no print resolution
of their own.

The pictures are encoded and saved on --threads threads at once: with --pages
each page as soon as it is drawn, with at most threads + 2 pages in memory, and
a PNG file's pixels in blocks of rows. Every file is the same for any number of
threads. A page that can't be saved stops the run: the pages before it are
whole, and no page after it is begun.

--metrics reads the glyph folder's metrics.fnt, a file in the text form of the
BMFont format: "common lineHeight=N base=N", per glyph "char id=ID xoffset=N
yoffset=N xadvance=N", where ID is the character's code point (with "info
unicode=0 charset=RUSSIAN", its Windows-1251 byte) and the field variant=N, our
own, gives the metrics of the variant NAME.N, which otherwise takes its
character's; and "kerning first=ID second=ID amount=N". The other lines and
fields of the format are read and ignored. Each glyph listed is drawn xoffset
right of the pen and yoffset below the line's top, and moves the pen by
xadvance, --letter-spacing and the amount of the pair it makes with the next
glyph on the same line: never across a line break, a wrap point or a character
without a glyph. A character the file doesn't list is placed as without
metrics. -l defaults to lineHeight, --rules line runs along each baseline, base
rows below the line's top, and --valign can't go with metrics. A metrics file
that can't be read, or holds a line, field or value that doesn't fit the
format, stops the run, naming the file and the line.

--check prints, with tabs between the fields, one line per character for which
no glyph file is found, in the order of first occurrence:
  missing  CHARACTER  BYTE  GLYPH_NAME  GLYPH_PATH  OCCURRENCES
or, for a character of a UTF-8 text that Windows-1251 lacks:
  missing  CHARACTER  U+XXXX  -  -  OCCURRENCES
then one line per glyph file that is found but can't be read:
  unreadable  FILE  MESSAGE
then one line per folder that can be searched but not listed, where a glyph
whose file name differs only in letter case can't be found:
  unlistable  FOLDER  MESSAGE
then, with --variants, one line per character whose glyph has variants, with how
many files it has, its own included:
  variants  CHARACTER  BYTE  GLYPH_NAME  COUNT
then, with --metrics, the metrics file with its numbers of char lines and
kerning pairs, and one line per char line, and per pair, that names a character
or variant without a glyph file, which no composition uses:
  metrics  FILE  CHARS  PAIRS
  metrics-unused  U+XXXX  CHARACTER  char  GLYPH_NAME
  metrics-unused  U+XXXX  CHARACTER  kerning  U+FIRST  U+SECOND
where GLYPH_NAME is "-" for a character that Windows-1251 lacks;
then "N characters, M without a glyph, K unreadable": N counts every character
of the text but CR and LF, as often as it occurs; M and K count the lines above.
Control characters are shown by their code, as U+0009; a glyph name holding one
is never looked up, and its GLYPH_PATH is "-".

A character without a glyph file draws nothing. When files of the other type
stand for some (NAME.png where NAME.bmp is looked up, or the reverse), one line
on standard error says how many distinct characters they are and which
--glyph-ext draws them, also with --check, whose standard output stays as it is.
A fitted picture that draws nothing is said to be so there too. These notices
leave the exit status as it is.

Errors name what they are about: "tessograph-compose: -W: 'abc' is not a valid
integer value.", a glyph by the file read, a file that can't be opened, created
or written with the system's reason. Values and file names are shown as given,
with each control byte, DEL and byte that isn't UTF-8 as \xHH and a backslash
as \\, so that each error and --check line stays one line.

Exit status: 0 done, 1 failed (the output file is left as it was), 2 usage
error, 3 --check found characters without a readable glyph.
)";
}

} // namespace tessograph
