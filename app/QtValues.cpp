#include "QtValues.h"

namespace tessograph {

QColor ToQColor(Pixel pixel)
{
    return QColor::fromRgb(static_cast<QRgb>(pixel) | 0xFF000000u);
}

Pixel ToPixel(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    return OpaquePixel(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
        static_cast<std::uint8_t>(qBlue(rgb)));
}

QFont ToQFont(const FontChoice& font)
{
    QFont qtFont(QString::fromStdString(font.Family));
    qtFont.setPixelSize(font.PixelSize);
    qtFont.setBold(font.Bold);
    qtFont.setItalic(font.Italic);
    qtFont.setUnderline(font.Underline);
    qtFont.setStrikeOut(font.Strikeout);
    return qtFont;
}

QPalette TextPalette(const std::optional<Pixel>& colour)
{
    QPalette palette;
    if (colour)
        palette.setColor(QPalette::Text, ToQColor(*colour));
    return palette;
}

} // namespace tessograph
