#include "PageGroundFor.h"

namespace tessograph {

namespace {

std::optional<SpacedRules> RulesFor(const ComposeSettings& settings)
{
    if (!settings.Paper.Rules)
        return std::nullopt;
    const RuledLines& rules = *settings.Paper.Rules;
    const std::int32_t spacing = rules.OnLineGrid ? settings.LineHeight() : rules.Spacing;
    std::int64_t first = spacing - 1;
    if (rules.OnLineGrid) {
        // Glyphs placed by metrics stand on the baseline, which the rule then runs along.
        first = settings.Layout.Margins.Top
            + (settings.Metrics ? std::int64_t { settings.Metrics->Base() } : first);
    }
    return SpacedRules { rules.FirstRow ? *rules.FirstRow : first, spacing, rules.Colour };
}

} // namespace

PageGround PageGroundFor(const ComposeSettings& settings, const Bitmap& paper)
{
    return PageGround(settings.Background, paper, RulesFor(settings), settings.Paper.MarginRule);
}

} // namespace tessograph
