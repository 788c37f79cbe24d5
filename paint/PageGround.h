#pragma once

#include "Bitmap.h"
#include "Rules.h"

#include <optional>

namespace tessograph {

// What lies under the text on every page: the background, the paper tiled over it from the
// page's top-left corner, the rules and the margin rule, laid in that order. The paper must
// outlive it; a paper without pixels is none.
class PageGround
{
public:
    PageGround(Pixel background, const Bitmap& paper, const std::optional<SpacedRules>& rules,
        const std::optional<MarginLine>& marginRule)
        : m_background(background)
        , m_paper(paper)
        , m_rules(rules)
        , m_marginRule(marginRule)
    { }

    Pixel Background() const { return m_background; }

    // Lays the paper and the rules on a page already filled with the background; without them
    // the page stays as it is.
    void LayPaper(Bitmap& page) const;

    // Makes a finished page blank again for the next one.
    void NextPage(Bitmap& page) const
    {
        page.Fill(m_background);
        LayPaper(page);
    }

private:
    Pixel m_background;
    const Bitmap& m_paper;
    std::optional<SpacedRules> m_rules;
    std::optional<MarginLine> m_marginRule;
};

} // namespace tessograph
