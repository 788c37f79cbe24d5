#include "PdfPages.h"

#include "PictureFile.h"

#include <unistd.h>

namespace tessograph {

PdfPages::PdfPages(const std::string& path, std::int64_t pages, int dotsPerInch, WorkerPool& pool)
    : m_dotsPerInch(dotsPerInch)
    , m_file(path == "-" ? nullptr : std::make_unique<FileReplacement>(path))
    , m_standardOutput(STDOUT_FILENO, StandardOutputName)
    , m_document(m_file ? m_file->Content() : m_standardOutput)
    , m_pages(
          pool, pages, [](const Bitmap& page, std::int64_t) { return DeflatePdfImage(page); },
          [this](PdfImage&& image, std::int64_t) { m_document.AddPage(image, m_dotsPerInch); })
{ }

void PdfPages::AddPage(Bitmap& page)
{
    m_pages.Add(page);
}

void PdfPages::Finish()
{
    m_pages.Finish();
    m_document.Finish();
    if (m_file)
        m_file->Commit();
}

} // namespace tessograph
