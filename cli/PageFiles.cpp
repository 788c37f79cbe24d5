#include "PageFiles.h"

#include "Error.h"
#include "PictureFile.h"

namespace tessograph {

PageFiles::PageFiles(const std::string& pattern, std::optional<PictureFormat> format,
    std::int64_t pages, std::optional<int> dotsPerInch)
    : m_names(pattern)
    , m_format(format)
    , m_dotsPerInch(dotsPerInch)
{
    if (!m_names.Numbered() && pages > 1)
        throw Error("The text makes " + std::to_string(pages) + " pages, but '" + pattern
                + "' has no %d for the page number",
            Setting::Output);
}

void PageFiles::AddPage(const Bitmap& page)
{
    const std::string name = m_names.NameOf(m_next++);
    WritePicture(page, PictureFormatFor(m_format, name), name, m_dotsPerInch);
}

void PageFiles::AddPage(const TransparentPicture& page)
{
    WriteTransparentPicture(page, m_names.NameOf(m_next++), m_dotsPerInch);
}

} // namespace tessograph
