#include "Cp866.h"

#include "Cp1251.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

TEST(Cp866Test, KeepsExactlyTheCharactersBothCodePagesHold)
{
    // Every Cyrillic letter of Russian, Ukrainian and Belarusian that 866 carries survives.
    const std::string kept = Utf8ToCp1251(
        "AZaz09 ~\u0410\u042F\u0430\u044F\u0401\u0451\u0404\u0454\u0407\u0457\u040E\u045E"
        "\u00B0\u00B7\u2116\u00A4\u00A0");
    for (const char byte : kept)
        EXPECT_EQ(
            Cp1251ThroughCp866(static_cast<unsigned char>(byte)), static_cast<unsigned char>(byte))
            << Cp1251ToUtf8(std::string(1, byte));

    const std::string lost = Utf8ToCp1251("\u00AB\u00BB\u2013\u2014\u201C\u201D\u00A7\u00A9\u00B1"
                                          "\u0402\u0406\u0456\u0490\u0491\u20AC\u2122");
    for (const char byte : lost)
        EXPECT_EQ(Cp1251ThroughCp866(static_cast<unsigned char>(byte)), '?')
            << Cp1251ToUtf8(std::string(1, byte));
    EXPECT_EQ(Cp1251ThroughCp866(0x98), '?');
}

} // namespace
} // namespace tessograph
