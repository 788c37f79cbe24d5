#include "OutputOptions.h"

#include "WordRow.h"

namespace tessograph {

OptionGroup OutputGroup(OutputOptions& output)
{
    return { "Output",
        {
            { .ShortName = 'o',
                .LongName = "output",
                .Placeholder = "FILE",
                .Help = "where the picture goes (required); \"-\": standard output",
                .StandsFor = Setting::Output,
                .Apply = [&output](const std::string& path) { output.Path = path; } },
            WordRow<PictureFormat>("format", "format",
                { { "bmp", PictureFormat::Bmp }, { "png", PictureFormat::Png },
                    { "pdf", PictureFormat::Pdf } },
                "the picture's format; wins over FILE's name",
                "PNG for a name ending in .png, PDF for one ending in .pdf (any letter case), "
                "else BMP (also for \"-\")",
                [&output](PictureFormat format) { output.Format = format; }),
        } };
}

} // namespace tessograph
