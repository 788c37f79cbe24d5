#include "TSymbolTable.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

std::string EmptyListing()
{
    std::string listing;
    for (int k = 1; k <= 15; ++k) {
        listing += k < 10 ? "0" : "";
        listing += std::to_string(k) + ":  " + (k < 15 ? "\r\n" : "");
    }
    return listing;
}

TEST(TSymbolTableTest, NewAndClearedTablesListFifteenEmptyLines)
{
    TSymbolTable table;
    EXPECT_EQ(table.ListingText(), EmptyListing());
    for (int k = 1; k <= 15; ++k)
        table.Slot(k) = { "x", "image" };
    table.ClearTable();
    EXPECT_EQ(table.ListingText(), EmptyListing());
    EXPECT_EQ(table, TSymbolTable {});
}

TEST(TSymbolTableTest, ListingShowsFieldsAsTheyStand)
{
    TSymbolTable table;
    table.Slot(1) = { "?", "question mark" };
    table.Slot(10) = { "abc", "" };
    table.Slot(15) = { "", " spaced " };
    const std::string listing = table.ListingText();
    EXPECT_EQ(listing.substr(0, 22), "01: ? question mark\r\n0");
    EXPECT_NE(listing.find("\r\n10: abc \r\n11:  \r\n"), std::string::npos);
    EXPECT_EQ(listing.substr(listing.size() - 13), "15:   spaced ");
}

TEST(TSymbolTableTest, PlaceSymbolFillsTheFirstFreeSlotUnlessSeenBefore)
{
    TSymbolTable table;
    table.PlaceSymbol("a");
    table.PlaceSymbol("a");
    table.PlaceSymbol("b");
    EXPECT_EQ(table.Slot(1).Symbol, "a");
    EXPECT_EQ(table.Slot(2).Symbol, "b");
    EXPECT_EQ(table.Slot(3).Symbol, "");
}

TEST(TSymbolTableTest, PlaceSymbolDoesNotLookPastTheFirstFreeSlot)
{
    TSymbolTable table;
    // A string, not the literal: GCC 12 takes assigning the literal here for an overlapping copy
    // at -O3 (a false -Wrestrict).
    table.Slot(2).Symbol = std::string("x");
    table.PlaceSymbol("x");
    EXPECT_EQ(table.Slot(1).Symbol, "x");
    EXPECT_EQ(table.Slot(2).Symbol, "x");
}

TEST(TSymbolTableTest, PlaceSymbolStoresOnlySingleCharacters)
{
    for (const std::string value : { "", "ab" }) {
        TSymbolTable table;
        table.Slot(3).Symbol = value;
        const TSymbolTable before = table;
        table.PlaceSymbol(value);
        EXPECT_EQ(table, before) << "'" << value << "'";
    }
}

TEST(TSymbolTableTest, FullColumnsTakeNothingMore)
{
    TSymbolTable table;
    for (int k = 1; k <= 15; ++k)
        table.Slot(k) = { std::string(1, static_cast<char>('a' + k)), "name" + std::to_string(k) };
    const TSymbolTable before = table;
    table.PlaceSymbol("Z");
    table.PlaceImageName("other");
    EXPECT_EQ(table, before);
}

TEST(TSymbolTableTest, ImageNamesOfAnyLengthAreStoredUnchanged)
{
    TSymbolTable table;
    const std::string longName(255, 'n');
    table.PlaceImageName(longName);
    table.PlaceImageName("  padded  ");
    table.PlaceImageName("");
    table.PlaceImageName("Padded");
    EXPECT_EQ(table.Slot(1).ImageName, longName);
    EXPECT_EQ(table.Slot(2).ImageName, "  padded  ");
    EXPECT_EQ(table.Slot(3).ImageName, "Padded");
    EXPECT_EQ(table.Slot(4).ImageName, "");
}

TEST(TSymbolTableTest, ColumnsGetOutOfStepWhenOneValueIsNotStored)
{
    TSymbolTable table;
    table.PlaceSymbol("a");
    table.PlaceImageName("one");
    table.PlaceSymbol("b");
    table.PlaceImageName("two");
    // An empty symbol with a new image name: the name goes to slot 3 alone.
    table.PlaceSymbol("");
    table.PlaceImageName("three");
    table.PlaceSymbol("c");
    table.PlaceImageName("four");
    EXPECT_EQ(table.Slot(3), (TSymbolSlot { "c", "three" }));
    EXPECT_EQ(table.Slot(4), (TSymbolSlot { "", "four" }));

    // A new symbol with an image name already present gets no image name.
    table.PlaceSymbol("d");
    table.PlaceImageName("one");
    EXPECT_EQ(table.Slot(4), (TSymbolSlot { "d", "four" }));
    EXPECT_EQ(table.Slot(5), (TSymbolSlot { "", "" }));
}

TEST(TSymbolTableTest, MultiCharacterSymbolIsPassedOverLikeAnyOccupiedField)
{
    TSymbolTable table;
    table.Slot(1).Symbol = "abc";
    table.PlaceSymbol("a");
    EXPECT_EQ(table.Slot(2).Symbol, "a");
    EXPECT_EQ(table.ListingText().substr(0, 9), "01: abc \r");
}

} // namespace
} // namespace tessograph
