#include "OutputOptions.h"

#include "WordRow.h"

namespace tessograph {

OptionGroup OutputGroup(OutputOptions& output)
{
    return { "Output",
        {
            ValueRow('o', "output", "FILE",
                "where the picture goes (required); \"-\": standard output, unless it is a "
                "terminal",
                [&output](const std::string& path) { output.Path = path; })
                .StandingFor(Setting::Output),
            WordRow<PictureFormat>("format", "format",
                { { "bmp", PictureFormat::Bmp }, { "png", PictureFormat::Png },
                    { "pdf", PictureFormat::Pdf } },
                "the picture's format; wins over FILE's name, and is needed for a name ending "
                "in .jpg, .jpeg, .gif, .tif, .tiff or .webp",
                "PNG for a name ending in .png, PDF for one ending in .pdf (any letter case), "
                "else BMP (also for \"-\")",
                [&output](PictureFormat format) { output.Format = format; }),
        } };
}

} // namespace tessograph
