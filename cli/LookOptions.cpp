#include "LookOptions.h"

#include "OptionValues.h"

namespace tessograph {

namespace {

// X,Y, or one number for both.
PixelJitter ParseJitter(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        const std::int32_t both = ParseReach(text, text);
        return { both, both };
    }
    const std::string_view all = text;
    return { ParseReach(all.substr(0, comma), text), ParseReach(all.substr(comma + 1), text) };
}

std::uint64_t ParseSeed(const std::string& text)
{
    if (const std::optional<std::uint64_t> value = ParseDecimal<std::uint64_t>(text))
        return *value;
    throw UsageError(
        "'" + text + "' is no seed: give a whole number from 0 to 18446744073709551615");
}

} // namespace

OptionGroup LookGroup(LookSettings& look)
{
    return { "Look",
        {
            FlagRow('\0', "variants",
                "each occurrence of a character takes one of its glyph's variants NAME.2.bmp, "
                "NAME.3.bmp ... (numbered from 2; the first missing number ends them), never the "
                "one its previous occurrence took",
                look.Variants),
            ValueRow('\0', "jitter", "X,Y",
                "move each glyph drawn by up to X pixels left or right and Y up or down; "
                "the pen is not moved",
                [&look](const std::string& text) { look.Jitter = ParseJitter(text); })
                .WithDefault("0,0"),
            ValueRow('\0', "spacing-jitter", "N",
                "vary the step after each glyph drawn and at each blank by up to N "
                "pixels, never moving the pen back; lines wrap on it",
                [&look](const std::string& text) { look.SpacingJitter = ParseReach(text, text); })
                .WithDefault("0"),
            ValueRow('\0', "line-jitter", "X,Y",
                "move each display line by up to X and Y pixels from where the layout "
                "puts it; pages break where they would without it",
                [&look](const std::string& text) { look.LineJitter = ParseJitter(text); })
                .WithDefault("0,0"),
            ValueRow('\0', "seed", "N",
                "where the random choices of the four options above start: the same "
                "seed, the same picture (0 to 18446744073709551615)",
                [&look](const std::string& text) { look.Seed = ParseSeed(text); })
                .WithDefault(std::to_string(look.Seed)),
        } };
}

} // namespace tessograph
