#include "PdfPages.h"

#include "PictureFile.h"

#include <unistd.h>

namespace tessograph {

PdfPages::PdfPages(const std::string& path, int dotsPerInch)
    : m_path(path)
    , m_dotsPerInch(dotsPerInch)
{ }

void PdfPages::AddPage(const Bitmap& page)
{
    m_document.AddPage(page, m_dotsPerInch);
}

void PdfPages::Finish()
{
    if (m_path != "-") {
        m_document.Save(m_path);
        return;
    }
    m_document.Finish();
    DescriptorSink standardOutput(STDOUT_FILENO, StandardOutputName);
    m_document.WriteFile(standardOutput);
}

} // namespace tessograph
