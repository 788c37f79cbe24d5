#include "RandomSource.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace tessograph {
namespace {

// The generator's published reference outputs: a seed must mean the same on every machine.
TEST(RandomSourceTest, GivesTheReferenceSequence)
{
    RandomSource random(1234567);
    EXPECT_EQ(random.Next(), 6457827717110365317u);
    EXPECT_EQ(random.Next(), 3203168211198807973u);
    EXPECT_EQ(random.Next(), 9817491932198370423u);
}

TEST(RandomSourceTest, BetweenStaysInItsRangeAndReachesBothEnds)
{
    struct Range
    {
        std::int64_t Low;
        std::int64_t High;
    };
    for (const Range range :
        { Range { -3, 3 }, Range { 0, 0 }, Range { 5, 6 }, Range { -2, -1 } }) {
        RandomSource random(7);
        std::set<std::int64_t> seen;
        for (int i = 0; i < 200; ++i) {
            const std::int64_t value = random.Between(range.Low, range.High);
            ASSERT_GE(value, range.Low);
            ASSERT_LE(value, range.High);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(range.High - range.Low + 1))
            << range.Low << ".." << range.High;
    }
}

TEST(RandomSourceTest, TheWidestRangesNeitherOverflowNorLoop)
{
    RandomSource random(1);
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    random.Between(lowest, highest);
    EXPECT_EQ(random.Between(highest, highest), highest);
    EXPECT_EQ(random.Between(lowest, lowest), lowest);
    EXPECT_LT(random.Below(std::numeric_limits<std::uint64_t>::max()),
        std::numeric_limits<std::uint64_t>::max());
}

// The values a seed gives are part of what a command line means: pinned, so that a change of
// the mapping can't pass unnoticed.
TEST(RandomSourceTest, MapsASeedToTheSameSmallValues)
{
    RandomSource random(42);
    std::vector<std::int64_t> values;
    for (int i = 0; i < 8; ++i)
        values.push_back(random.Between(-2, 2));
    EXPECT_EQ(values, (std::vector<std::int64_t> { 1, -1, 1, 2, -2, 0, -2, 1 }));
}

} // namespace
} // namespace tessograph
