#include "PaperOptions.h"

#include "AsciiCase.h"
#include "OptionValues.h"
#include "WordRow.h"

namespace tessograph {

namespace {

// SPACING[,COLOUR[,OFFSET]]; an empty COLOUR keeps the default.
RuledLines ParseRules(const std::string& text)
{
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() > 3)
        throw UsageError("'" + text + "' has too many fields: give SPACING[,COLOUR[,OFFSET]]");
    RuledLines rules;
    if (SameInAnyCase(fields[0], "line")) {
        rules.OnLineGrid = true;
    } else {
        const std::optional<std::int32_t> spacing = DecimalPixels(fields[0]);
        if (!spacing || *spacing < 1)
            throw UsageError("'" + fields[0]
                + "' is no spacing: give line or a number of pixels of 1 or more, such as 24");
        rules.Spacing = *spacing;
    }
    if (fields.size() > 1 && !fields[1].empty())
        rules.Colour = ParseColour(fields[1]);
    if (fields.size() > 2)
        rules.FirstRow = ParsePixels(fields[2], "3 or -1");
    return rules;
}

// X[,COLOUR]
MarginLine ParseMarginRule(const std::string& text)
{
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() > 2)
        throw UsageError("'" + text + "' has too many fields: give X[,COLOUR]");
    MarginLine rule;
    rule.X = ParsePixels(fields[0], "40");
    if (fields.size() > 1)
        rule.Colour = ParseColour(fields[1]);
    return rule;
}

} // namespace

OptionGroup PaperGroup(PaperOptions& paper)
{
    return { "Paper",
        {
            ValueRow('b', "background", "COLOUR", "#RRGGBB or RRGGBB (hex)",
                [&paper](const std::string& text) { paper.Background = ParseColour(text); })
                .WithDefault(ColourText(paper.Background)),
            WordRow<GlyphBlend>("blend", "blend",
                { { "over", GlyphBlend::Over }, { "multiply", GlyphBlend::Multiply } },
                "over: each glyph covers what is under it; multiply: it darkens it as ink does "
                "paper, so that its white background vanishes",
                "over", [&paper](GlyphBlend blend) { paper.Ink.Blend = blend; }),
            ValueRow('\0', "ink", "COLOUR",
                "draw the glyphs in this colour (#RRGGBB), each pixel as much as it is "
                "dark",
                [&paper](const std::string& text) { paper.Ink.Colour = ParseColour(text); }),
            ValueRow('\0', "paper", "FILE",
                "a BMP or PNG picture tiled from the top-left corner under the text on "
                "every page, in place of -b",
                [&paper](const std::string& path) { paper.PicturePath = path; }),
            ValueRow('\0', "rules", "SPACING[,COLOUR[,OFFSET]]",
                "horizontal rules SPACING pixels apart, or with \"line\" one on the bottom "
                "row of each line box from the top margin down, with --metrics on each "
                "baseline; OFFSET is the row of the first rule",
                [&paper](const std::string& text) { paper.Rules = ParseRules(text); })
                .WithDefault("colour " + ColourText(RuledLines {}.Colour)
                    + ", first rule on the bottom row of the first line box (SPACING - 1 for a "
                      "number)"),
            ValueRow('\0', "margin-rule", "X[,COLOUR]", "a vertical rule at column X",
                [&paper](const std::string& text) { paper.MarginRule = ParseMarginRule(text); })
                .WithDefault(ColourText(MarginLine {}.Colour)),
            FlagRow('\0', "transparent",
                "write a PNG with nothing under the text: each pixel is as opaque as the glyphs "
                "cover it, so that laid over white it looks as they do (not with --paper, "
                "--rules or --margin-rule, nor --blend multiply)",
                paper.Transparent),
        } };
}

void CheckNothingUnderTransparent(const PaperOptions& paper)
{
    if (paper.PicturePath || paper.Rules || paper.MarginRule)
        throw UsageError("--transparent puts nothing under the text, so it can't go with "
                         "--paper, --rules or --margin-rule");
    if (paper.Ink.Blend == GlyphBlend::Multiply)
        throw UsageError("--transparent puts nothing under the text for --blend multiply to "
                         "darken");
}

} // namespace tessograph
