#include "PdfPages.h"

#include "PictureFile.h"

#include <unistd.h>

namespace tessograph {

PdfPages::PdfPages(const std::string& path, int dotsPerInch)
    : m_dotsPerInch(dotsPerInch)
    , m_file(path == "-" ? nullptr : std::make_unique<FileReplacement>(path))
    , m_standardOutput(STDOUT_FILENO, StandardOutputName)
    , m_document(m_file ? m_file->Content() : m_standardOutput)
{ }

void PdfPages::AddPage(const Bitmap& page)
{
    m_document.AddPage(page, m_dotsPerInch);
}

void PdfPages::Finish()
{
    m_document.Finish();
    if (m_file)
        m_file->Commit();
}

} // namespace tessograph
