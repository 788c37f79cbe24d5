#pragma once

#include <cstdint>

namespace tessograph {

// How far a position may vary each way: a draw in [-X, X] and one in [-Y, Y].
struct PixelJitter
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const PixelJitter&) const = default;
};

// A handwritten look over the layout. Every choice comes from one generator started from Seed
// at each walk, drawn from in the order of the text, so that the walks of one run (measuring,
// counting pages, drawing) make the same choices and a command gives the same picture on every
// machine. The defaults change nothing.
struct LookSettings
{
    // Each occurrence of a character takes one of its glyph's numbered variants.
    bool Variants = false;
    // Moves each glyph drawn; the pen does not follow.
    PixelJitter Jitter;
    // Varies the pen's step after each glyph drawn and at each blank; lines wrap on it.
    std::int32_t SpacingJitter = 0;
    // Moves each display line, drawn only: page breaks stay where the layout puts them.
    PixelJitter LineJitter;
    std::uint64_t Seed = 1;

    // False when the walk has nothing to choose, whatever the seed.
    bool Varies() const
    {
        return Variants || Jitter != PixelJitter {} || SpacingJitter != 0
            || LineJitter != PixelJitter {};
    }

    bool operator==(const LookSettings&) const = default;
};

} // namespace tessograph
