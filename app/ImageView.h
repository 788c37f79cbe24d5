#pragma once

#include "Bitmap.h"

#include <QWidget>
#include <optional>

namespace tessograph {

// Shows a picture at its natural size from the top-left corner, painting straight from the
// picture's own pixels; without a picture the window's background shows through.
class ImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    // Whoever takes the picture for writing has it repainted with the next paint, as drawing
    // into it may end part way.
    std::optional<Bitmap>& Picture();
    const std::optional<Bitmap>& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Bitmap> m_picture;
};

} // namespace tessograph
