#include "PageDrawing.h"

#include "Paper.h"
#include "Rules.h"

namespace tessograph {

PageDrawing::PageDrawing(const ComposeSettings& settings)
    : m_paper(settings.Paper)
    , m_background(settings.Background)
    , m_painter(settings.Paper.Glyphs)
{
    if (!m_paper.Rules)
        return;
    const RuledLines& rules = *m_paper.Rules;
    // The grid is the walk's before anything moves a line: from the top margin down, a line
    // height apart, with the rule on the bottom row of each line box.
    m_ruleSpacing = rules.OnLineGrid ? settings.LineHeight() : rules.Spacing;
    const std::int64_t top = rules.OnLineGrid ? settings.Layout.Margins.Top : 0;
    m_firstRule = rules.FirstRow ? *rules.FirstRow : top + m_ruleSpacing - 1;
}

void PageDrawing::LayPaper(Bitmap& page) const
{
    TilePaper(page, m_paper.Picture);
    if (m_paper.Rules)
        DrawSpacedRules(page, m_firstRule, m_ruleSpacing, m_paper.Rules->Colour);
    if (m_paper.MarginRule)
        DrawMarginRule(page, m_paper.MarginRule->X, m_paper.MarginRule->Colour);
}

} // namespace tessograph
