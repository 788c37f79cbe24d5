#pragma once

#include <array>
#include <string>

namespace tessograph {

struct TSymbolSlot
{
    std::string Symbol;
    std::string ImageName;

    bool operator==(const TSymbolSlot&) const = default;
};

// The 15 additional symbols, slots numbered 1 to 15. Texts are Windows-1251 bytes and are
// compared exactly.
class TSymbolTable
{
public:
    static constexpr int SlotCount = 15;

    void ClearTable();

    // Stores a one-character symbol in the first free Symbol field, unless an earlier slot
    // already holds it; anything else leaves the table as it is.
    void PlaceSymbol(const std::string& value);

    // The same walk over the ImageName column, for any non-empty value.
    void PlaceImageName(const std::string& value);

    // "01: <symbol> <image name>" to "15: ...", joined by CR LF, no break after the last.
    std::string ListingText() const;

    TSymbolSlot& Slot(int number) { return m_slots.at(static_cast<std::size_t>(number - 1)); }
    const TSymbolSlot& Slot(int number) const
    {
        return m_slots.at(static_cast<std::size_t>(number - 1));
    }

    bool operator==(const TSymbolTable&) const = default;

private:
    std::array<TSymbolSlot, SlotCount> m_slots;
};

} // namespace tessograph
