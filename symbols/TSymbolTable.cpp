#include "TSymbolTable.h"

namespace tessograph {

namespace {

// The placing walk shared by both columns: the value lands in the first free field unless
// an equal value stands before it. An empty value stops at the first free field and so
// changes nothing.
template <typename Field>
void Place(
    std::array<TSymbolSlot, TSymbolTable::SlotCount>& slots, const std::string& value, Field field)
{
    for (TSymbolSlot& slot : slots) {
        std::string& text = slot.*field;
        if (text.empty())
            text = value;
        if (text == value)
            return;
    }
}

} // namespace

void TSymbolTable::ClearTable()
{
    m_slots = {};
}

void TSymbolTable::PlaceSymbol(const std::string& value)
{
    if (value.size() == 1)
        Place(m_slots, value, &TSymbolSlot::Symbol);
}

void TSymbolTable::PlaceImageName(const std::string& value)
{
    Place(m_slots, value, &TSymbolSlot::ImageName);
}

std::string TSymbolTable::ListingText() const
{
    std::string listing;
    for (int number = 1; number <= SlotCount; ++number) {
        if (number > 1)
            listing += "\r\n";
        listing += static_cast<char>('0' + number / 10);
        listing += static_cast<char>('0' + number % 10);
        listing += ": ";
        listing += Slot(number).Symbol;
        listing += ' ';
        listing += Slot(number).ImageName;
    }
    return listing;
}

} // namespace tessograph
