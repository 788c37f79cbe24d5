#include "ImageView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace tessograph {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{ }

std::optional<Bitmap>& ImageView::Picture()
{
    update();
    return m_picture;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    if (!m_picture || m_picture->IsEmpty())
        return;
    const Bitmap& picture = *m_picture;
    // The pixels are 0xFFRRGGBB, which is what RGB32 holds: wrapping them copies nothing.
    const QImage image(reinterpret_cast<const uchar*>(picture.Row(0)), picture.Width(),
        picture.Height(), qsizetype { picture.Width() } * 4, QImage::Format_RGB32);
    const QRect exposed = event->rect() & image.rect();
    QPainter painter(this);
    painter.drawImage(exposed, image, exposed);
}

} // namespace tessograph
