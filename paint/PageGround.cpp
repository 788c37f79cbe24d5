#include "PageGround.h"

#include "Paper.h"

namespace tessograph {

void PageGround::LayPaper(Bitmap& page) const
{
    TilePaper(page, m_paper);
    if (m_rules)
        DrawRules(page, *m_rules);
    if (m_marginRule)
        DrawMarginRule(page, *m_marginRule);
}

} // namespace tessograph
