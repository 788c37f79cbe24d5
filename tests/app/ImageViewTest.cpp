#include "ImageView.h"

#include "QtPrinters.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tessograph {
namespace {

QImage Shown(ImageView& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ImageViewTest, PaintsThePictureUnscaledFromTheTopLeftCorner)
{
    ImageView view;
    view.resize(5, 4);
    const QRgb background = Shown(view).pixel(0, 0);
    Bitmap picture(3, 2);
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x)
            picture.Set(x, y,
                OpaquePixel(static_cast<std::uint8_t>(200 + x), 7, static_cast<std::uint8_t>(y)));
    }
    ASSERT_NE(background, picture.At(0, 0));
    view.Picture() = picture;

    const QImage shown = Shown(view);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(x * 10 + y);
            EXPECT_EQ(shown.pixel(x, y), x < 3 && y < 2 ? picture.At(x, y) : background);
        }
    }
}

TEST(ImageViewTest, WithoutAPictureOrPixelsTheBackgroundShows)
{
    ImageView view;
    view.resize(4, 3);
    const QImage empty = Shown(view);
    for (const std::optional<Bitmap>& picture :
        { std::optional<Bitmap>(), std::optional<Bitmap>(Bitmap(0, 3)) }) {
        view.Picture() = picture;
        EXPECT_EQ(Shown(view), empty);
    }
}

} // namespace
} // namespace tessograph
