#include "GlyphMetrics.h"

#include "Cp1251.h"

#include <algorithm>
#include <tuple>

namespace tessograph {

GlyphMetrics::GlyphMetrics(std::int32_t lineHeight, std::int32_t base,
    std::vector<CharacterMetrics> characters, std::vector<KerningPair> pairs)
    : m_lineHeight(lineHeight)
    , m_base(base)
    , m_characters(std::move(characters))
    , m_pairs(std::move(pairs))
{
    std::ranges::sort(m_characters, {}, [](const CharacterMetrics& metrics) {
        return std::tuple(metrics.CodePoint, metrics.Variant);
    });
    std::ranges::sort(
        m_pairs, {}, [](const KerningPair& pair) { return std::tuple(pair.First, pair.Second); });
    for (const CharacterMetrics& character : m_characters) {
        m_reachLeft
            = std::max<std::int64_t>(m_reachLeft, -std::int64_t { character.Placement.XOffset });
        m_reachUp
            = std::max<std::int64_t>(m_reachUp, -std::int64_t { character.Placement.YOffset });
    }
    std::int64_t mostBack = 0;
    auto kerning = std::make_shared<std::array<std::int32_t, 256 * 256>>();
    bool any = false;
    for (const KerningPair& pair : m_pairs) {
        const std::optional<unsigned char> first = Cp1251ByteOf(pair.First);
        const std::optional<unsigned char> second = Cp1251ByteOf(pair.Second);
        if (!first || !second || pair.Amount == 0)
            continue;
        (*kerning)[*first * 256u + *second] = pair.Amount;
        mostBack = std::max<std::int64_t>(mostBack, -std::int64_t { pair.Amount });
        any = true;
    }
    // A pair moves the pen back from where the character before left it, which is never left
    // of the line's start.
    m_reachLeft += mostBack;
    if (any)
        m_kerning = std::move(kerning);
}

std::optional<GlyphPlacement> GlyphMetrics::PlacementOf(
    unsigned char character, std::size_t variant) const
{
    const char32_t codePoint = Cp1251ToUnicode(character);
    const auto find = [&](std::size_t number) -> const CharacterMetrics* {
        const auto at = std::ranges::lower_bound(
            m_characters, std::tuple(codePoint, number), {}, [](const CharacterMetrics& metrics) {
                return std::tuple(metrics.CodePoint, metrics.Variant);
            });
        return at != m_characters.end() && at->CodePoint == codePoint && at->Variant == number
            ? &*at
            : nullptr;
    };
    const CharacterMetrics* found = find(variant);
    if (found == nullptr && variant != 1)
        found = find(1);
    if (found == nullptr)
        return std::nullopt;
    return found->Placement;
}

} // namespace tessograph
