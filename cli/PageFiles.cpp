#include "PageFiles.h"

#include "Error.h"
#include "PictureFile.h"

namespace tessograph {

namespace {

// Nothing of a saved page is taken back but whether it failed.
void Saved(std::monostate, std::int64_t)
{ }

} // namespace

PageFiles::PageFiles(const std::string& pattern, std::optional<PictureFormat> format,
    std::int64_t pages, std::optional<int> dotsPerInch, WorkerPool& pool)
    : m_names(pattern)
    , m_format(format)
    , m_dotsPerInch(dotsPerInch)
    , m_pool(pool)
    , m_pages(
          pool, pages,
          [this](const Bitmap& page, std::int64_t number) {
              const std::string name = m_names.NameOf(number);
              WritePicture(page, PictureFormatFor(m_format, name), name, m_dotsPerInch, m_pool);
              return std::monostate();
          },
          Saved)
    , m_transparentPages(
          pool, pages,
          [this](const TransparentPicture& page, std::int64_t number) {
              WriteTransparentPicture(page, m_names.NameOf(number), m_dotsPerInch, m_pool);
              return std::monostate();
          },
          Saved)
{
    if (!m_names.Numbered() && pages > 1)
        throw Error("The text makes " + std::to_string(pages) + " pages, but '" + pattern
                + "' has no %d for the page number",
            Setting::Output);
}

} // namespace tessograph
