#include "PageGroundFor.h"

namespace tessograph {

namespace {

std::optional<SpacedRules> RulesFor(const ComposeSettings& settings)
{
    if (!settings.Paper.Rules)
        return std::nullopt;
    const RuledLines& rules = *settings.Paper.Rules;
    const std::int32_t spacing = rules.OnLineGrid ? settings.LineHeight() : rules.Spacing;
    const std::int64_t top = rules.OnLineGrid ? settings.Layout.Margins.Top : 0;
    return SpacedRules { rules.FirstRow ? *rules.FirstRow : top + spacing - 1, spacing,
        rules.Colour };
}

} // namespace

PageGround PageGroundFor(const ComposeSettings& settings, const Bitmap& paper)
{
    return PageGround(settings.Background, paper, RulesFor(settings), settings.Paper.MarginRule);
}

} // namespace tessograph
