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
    // The rows are a BMP file's, top row first, which is what BGR888 holds with the stride
    // given: wrapping them copies nothing.
    const QImage image(picture.Row(0), picture.Width(), picture.Height(),
        static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888);
    const QRect exposed = event->rect() & image.rect();
    QPainter painter(this);
    painter.drawImage(exposed, image, exposed);
}

} // namespace tessograph
