#include "LayoutOptions.h"

#include "OptionValues.h"
#include "WordRow.h"

#include <algorithm>

namespace tessograph {

namespace {

PageMargins ParseMargins(const std::string& text)
{
    std::vector<std::int32_t> numbers;
    for (const std::string& field : Fields(text))
        numbers.push_back(ParsePixels(field, "4"));
    if (numbers.size() != 1 && numbers.size() != 4)
        throw UsageError("'" + text + "' is no set of margins: give one number or four as L,T,R,B");
    if (std::any_of(numbers.begin(), numbers.end(), [](std::int32_t n) { return n < 0; }))
        throw UsageError("'" + text + "': a margin can't be negative");
    if (numbers.size() == 1)
        return { numbers[0], numbers[0], numbers[0], numbers[0] };
    return { numbers[0], numbers[1], numbers[2], numbers[3] };
}

} // namespace

OptionGroup LayoutGroup(LayoutSettings& layout)
{
    return { "Layout",
        {
            FlagRow('\0', "wrap",
                "break lines at blanks so that no glyph passes the right margin; a word longer "
                "than a line breaks anywhere",
                layout.Wrap),
            ValueRow('\0', "margins", "L,T,R,B", "margins in pixels, or one for all four",
                [&layout](const std::string& text) { layout.Margins = ParseMargins(text); })
                .WithDefault("0"),
            ValueRow('\0', "letter-spacing", "N",
                "pixels after every glyph drawn; may be negative, short of moving the pen "
                "back past the start of a line",
                [&layout](const std::string& text) {
                    layout.LetterSpacing = ParsePixels(text, "4 or -1");
                })
                .WithDefault(std::to_string(layout.LetterSpacing))
                .StandingFor(Setting::LetterSpacing),
            ValueRow('\0', "word-spacing", "N",
                "pixels added to every blank; may be negative down to minus the blank's "
                "width",
                [&layout](
                    const std::string& text) { layout.WordSpacing = ParsePixels(text, "4 or -1"); })
                .WithDefault(std::to_string(layout.WordSpacing))
                .StandingFor(Setting::WordSpacing),
            WordRow<Alignment>("align", "alignment",
                { { "left", Alignment::Left }, { "centre", Alignment::Centre },
                    { "center", Alignment::Centre }, { "right", Alignment::Right },
                    { "justify", Alignment::Justify } },
                "each line between the margins (justify needs --wrap); center is taken for "
                "centre",
                "left", [&layout](Alignment align) { layout.Align = align; }),
            WordRow<VerticalAlignment>("valign", "vertical alignment",
                { { "top", VerticalAlignment::Top }, { "bottom", VerticalAlignment::Bottom } },
                "top: glyphs hang from the line's top; bottom: they stand on the line's top plus "
                "the line height (not with --metrics, which places them)",
                "top", [&layout](VerticalAlignment align) { layout.VerticalAlign = align; }),
            FlagRow('\0', "pages",
                "go on on a new page where a line would pass the bottom margin; FILE is then a "
                "pattern such as page-%03d.png (see below), or one PDF for every page",
                layout.Pages),
        } };
}

} // namespace tessograph
