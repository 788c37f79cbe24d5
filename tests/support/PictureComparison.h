#pragma once

#include "AlphaPlane.h"
#include "Bitmap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>

namespace tessograph {

namespace picture_comparison {

inline std::string Hex(std::uint32_t value, int digits)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << std::setw(digits) << std::setfill('0') << value;
    return text.str();
}

// Says where two pictures of any kind with Width, Height and At differ: the sizes, or the
// first differing pixel in row order and how many differ.
template <typename Picture>
testing::AssertionResult Compare(const Picture& actual, const Picture& expected, int digits)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return testing::AssertionFailure()
            << "the picture is " << actual.Width() << " x " << actual.Height() << ", expected "
            << expected.Width() << " x " << expected.Height();
    std::int64_t differing = 0;
    std::ostringstream first;
    for (std::int32_t y = 0; y < actual.Height(); ++y) {
        for (std::int32_t x = 0; x < actual.Width(); ++x) {
            if (actual.At(x, y) == expected.At(x, y))
                continue;
            if (differing++ == 0)
                first << "first at (" << x << ", " << y << "): " << Hex(actual.At(x, y), digits)
                      << ", expected " << Hex(expected.At(x, y), digits);
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << differing << " of " << std::int64_t { actual.Width() } * actual.Height()
        << " pixels differ, " << first.str();
}

} // namespace picture_comparison

// EXPECT_TRUE(SamePicture(picture, expected)) tells where they differ, not only that they do.
inline testing::AssertionResult SamePicture(const Bitmap& actual, const Bitmap& expected)
{
    return picture_comparison::Compare(actual, expected, 8);
}

inline testing::AssertionResult SamePicture(const AlphaPlane& actual, const AlphaPlane& expected)
{
    return picture_comparison::Compare(actual, expected, 2);
}

} // namespace tessograph
