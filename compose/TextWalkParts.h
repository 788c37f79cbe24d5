#pragma once

#include "Glyph.h"

#include <cstddef>
#include <cstdint>

// The pieces TextWalk is built from; nothing outside the walk uses them.
namespace tessograph::walk_parts {

// A piece of an explicit line drawn as one line: the characters [Begin, End), Width pixels
// wide from its first glyph's left edge to the rightmost glyph edge, with Gaps runs of blanks
// between words.
struct DisplayLine
{
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::int64_t Width = 0;
    std::int32_t Gaps = 0;
    // The last of its explicit line, which justification leaves as it is.
    bool Last = false;
};

// A glyph or variant of a character, with how far it moves the pen, how far right of the pen
// and below the line's top it stands; no picture for a character without a glyph.
struct CharacterGlyph
{
    const Glyph* Picture = nullptr;
    std::int64_t Advance = 0;
    std::int64_t Left = 0;
    std::int64_t Drop = 0;
};

// One occurrence of a character as the look made it.
struct Occurrence
{
    const Glyph* Picture = nullptr;
    std::int64_t Advance = 0;
    // From the pen to the glyph's left edge as line breaking sees it, without the look's shifts.
    std::int64_t Left = 0;
    // From the pen to the glyph's corner, the shifts and the drop included.
    std::int64_t OffsetX = 0;
    std::int64_t OffsetY = 0;
};

// Tells the gaps between words apart from the blanks before the first word of a line.
class GapFinder
{
public:
    enum class Mark
    {
        None,
        // A blank after a word: a line may break here.
        GapStarts,
        // A word after a gap.
        GapEnds
    };

    Mark Next(unsigned char character)
    {
        if (character == ' ') {
            if (!m_sawWord || m_inGap)
                return Mark::None;
            m_inGap = true;
            return Mark::GapStarts;
        }
        // Line breaks belong to no word.
        if (character == '\r' || character == '\n')
            return Mark::None;
        m_sawWord = true;
        if (!m_inGap)
            return Mark::None;
        m_inGap = false;
        return Mark::GapEnds;
    }

private:
    bool m_sawWord = false;
    bool m_inGap = false;
};

} // namespace tessograph::walk_parts
