#include "Notices.h"

#include "OneLine.h"

namespace tessograph {

void Notices::Say(const std::string& text) const
{
    m_err << m_programName << ": " << OnOneLine(text) << '\n';
}

} // namespace tessograph
