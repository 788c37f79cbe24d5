// Draws the window's seven icon frames and the program icon at every size the desktop's icon
// theme asks for. To rerun it, from the repository top:
//   cmake -S . -B build-tools -DTESSOGRAPH_TOOLS=ON
//   cmake --build build-tools --target make-icons
//   build-tools/bin/make-icons resources

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <numbers>

namespace tessograph {

namespace {

// Frames 3 and 4 straddle edge-on closely so that both read as a thin line; after half a
// turn the other face, bearing the same upright letter, closes the loop back to frame 0.
constexpr double FrameAngles[] = { 0, 30, 60, 85, 95, 120, 150 };

constexpr int FrameSize = 16;

// Light from the upper left, in front of the disc.
const QVector3D LightDirection = QVector3D(-0.35F, 0.55F, 0.75F).normalized();

double Brightness(const QVector3D& normal)
{
    return 0.72 + 0.28 * std::max(0.0F, QVector3D::dotProduct(normal, LightDirection));
}

QColor Silver(int level, double brightness)
{
    const int value = std::clamp(static_cast<int>(std::lround(level * brightness)), 0, 255);
    // A faint blue cast keeps the grey from looking like lead.
    return QColor(value, value, std::min(255, value + 6));
}

void DrawDisc(QImage& image, double angleDegrees)
{
    const double size = image.width();
    const double angle = angleDegrees * std::numbers::pi / 180.0;
    const double squash = std::abs(std::cos(angle));
    const bool backVisible = std::cos(angle) < 0;
    const double radius = size / 2.0 - 0.5;
    const double thickness = size / 8.0;
    // The rim seen past the face: below it while the top leans away, above it afterwards.
    const double rimDepth = thickness * std::sin(angle);
    const double centreX = size / 2.0;
    const double faceY = size / 2.0 + (backVisible ? rimDepth / 2.0 : -rimDepth / 2.0);
    const double rimY = faceY + (backVisible ? -rimDepth : rimDepth);

    // y grows upward here, as the light direction is written.
    const auto sinA = static_cast<float>(std::sin(angle));
    const auto cosA = static_cast<float>(std::cos(angle));
    const QVector3D faceNormal
        = backVisible ? QVector3D(0, -sinA, -cosA) : QVector3D(0, sinA, cosA);
    const QVector3D rimNormal = backVisible ? QVector3D(0, cosA, -sinA) : QVector3D(0, -cosA, sinA);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF faceRect(
        centreX - radius, faceY - radius * squash, 2 * radius, 2 * radius * squash);

    if (rimDepth > 0.05) {
        const QRectF rimRect = faceRect.translated(0, rimY - faceY);
        const double dark = Brightness(rimNormal);
        QLinearGradient rimShade(faceRect.left(), 0, faceRect.right(), 0);
        rimShade.setColorAt(0.0, Silver(170, dark));
        rimShade.setColorAt(0.3, Silver(235, dark));
        rimShade.setColorAt(1.0, Silver(120, dark));
        QPainterPath rim;
        rim.addEllipse(rimRect);
        rim.addRect(QRectF(faceRect.left(), std::min(faceY, rimY), faceRect.width(), rimDepth));
        painter.setPen(Qt::NoPen);
        painter.setBrush(rimShade);
        painter.drawPath(rim.simplified());
    }

    const double light = Brightness(faceNormal);
    QRadialGradient faceShade(QPointF(0.3, 0.28), 0.85, QPointF(0.32, 0.25));
    faceShade.setCoordinateMode(QGradient::ObjectMode);
    faceShade.setColorAt(0.0, Silver(255, light));
    faceShade.setColorAt(0.45, Silver(212, light));
    faceShade.setColorAt(1.0, Silver(128, light));
    painter.setBrush(faceShade);
    // Seen almost edge-on the face is thinner than its outline would be.
    if (squash > 0.25)
        painter.setPen(QPen(Silver(88, light), size / 16.0));
    const double inset = size / 32.0;
    painter.drawEllipse(faceRect.adjusted(inset, inset * squash, -inset, -inset * squash));

    // Whole pixels keep the letter crisp at every squash.
    const int letterTop = static_cast<int>(std::lround(faceY - size / 4.0 * squash));
    const int letterBottom = static_cast<int>(std::lround(faceY + size / 4.0 * squash));
    if (letterBottom - letterTop < 3)
        return;
    const int stroke = static_cast<int>(size / 8.0);
    const int barHeight = std::max(1, static_cast<int>(std::lround(stroke * squash)));
    const int barLeft = static_cast<int>(size / 4.0);
    const int stemLeft = static_cast<int>(size / 2.0) - stroke / 2;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(barLeft, letterTop, static_cast<int>(size / 2.0), barHeight), Qt::black);
    painter.fillRect(QRect(stemLeft, letterTop, stroke, letterBottom - letterTop), Qt::black);
}

// The program icon's geometry at one size, in whole pixels, so that every edge of the letter and
// of the rings falls on the pixel grid; a picture scaled from one size would blur them.
struct ProgramIconLayout
{
    int Size;
    int Margin; // room around the disc for the shadow
    int Outline; // the dark ring around the face
    int Bevel; // the light ring inside it; 0 where it would only muddy the outline
    int Shadow; // how far below the disc its shadow falls; 0 for none
    QRect Bar; // the letter's crossbar
    QRect Stem; // the letter's stem, centred under the bar
};

// The letter is half the disc wide and tall, as on the frames. From 16 to 32 pixels the disc
// fills the square and the rings are one or two pixels; larger sizes get the bevel, the shadow
// and a light edge under the letter, which would read as noise at the small ones.
const ProgramIconLayout ProgramIcons[] = {
    { 16, 0, 1, 0, 0, { 4, 4, 8, 2 }, { 7, 4, 2, 8 } },
    { 22, 0, 1, 0, 0, { 5, 5, 12, 3 }, { 9, 5, 4, 12 } },
    { 24, 0, 1, 0, 0, { 6, 6, 12, 3 }, { 10, 6, 4, 12 } },
    { 32, 0, 2, 0, 0, { 8, 8, 16, 4 }, { 14, 8, 4, 16 } },
    { 48, 1, 2, 1, 0, { 12, 12, 24, 6 }, { 21, 12, 6, 24 } },
    { 64, 2, 3, 1, 2, { 16, 16, 32, 8 }, { 28, 16, 8, 32 } },
    { 128, 4, 4, 2, 3, { 34, 34, 60, 14 }, { 57, 34, 14, 60 } },
    { 256, 8, 6, 3, 6, { 68, 68, 120, 30 }, { 113, 68, 30, 120 } },
};

void DrawProgramIcon(QImage& image, const ProgramIconLayout& layout)
{
    const QRectF disc(layout.Margin, layout.Margin, layout.Size - 2 * layout.Margin,
        layout.Size - 2 * layout.Margin);
    const double light = Brightness(QVector3D(0, 0, 1));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    if (layout.Shadow > 0) {
        QRadialGradient shadowShade(0.5, 0.5, 0.5);
        shadowShade.setCoordinateMode(QGradient::ObjectMode);
        shadowShade.setColorAt(0.8, QColor(0, 0, 0, 90));
        shadowShade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.setBrush(shadowShade);
        painter.drawEllipse(disc.adjusted(-layout.Margin / 2.0, layout.Shadow, layout.Margin / 2.0,
            layout.Shadow + layout.Margin / 2.0));
    }

    painter.setBrush(Silver(88, light));
    painter.drawEllipse(disc);

    QRadialGradient faceShade(QPointF(0.3, 0.28), 0.85, QPointF(0.32, 0.25));
    faceShade.setCoordinateMode(QGradient::ObjectMode);
    faceShade.setColorAt(0.0, Silver(255, light));
    faceShade.setColorAt(0.45, Silver(212, light));
    faceShade.setColorAt(1.0, Silver(128, light));
    painter.setBrush(faceShade);
    const QRectF face
        = disc.adjusted(layout.Outline, layout.Outline, -layout.Outline, -layout.Outline);
    // Blending the face into a one-pixel ring would leave half a ring: there only the outer edge
    // is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, layout.Outline > 1);
    painter.drawEllipse(face);
    painter.setRenderHint(QPainter::Antialiasing);

    if (layout.Bevel > 0) {
        // Lit from the upper left, like the face, and gone by the lower right.
        QLinearGradient bevelShade(face.topLeft(), face.bottomRight());
        bevelShade.setColorAt(0.0, QColor(255, 255, 255, 220));
        bevelShade.setColorAt(0.6, QColor(255, 255, 255, 0));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(bevelShade), layout.Bevel));
        const double half = layout.Bevel / 2.0;
        painter.drawEllipse(face.adjusted(half, half, -half, -half));
        painter.setPen(Qt::NoPen);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    if (layout.Bevel > 0) {
        // The letter seems cut into the face: its lower and right edges catch the light.
        const QColor edge = Silver(255, light);
        const int width = layout.Bevel;
        painter.fillRect(layout.Bar.translated(width, width), edge);
        painter.fillRect(layout.Stem.translated(width, width), edge);
    }
    painter.fillRect(layout.Bar, Qt::black);
    painter.fillRect(layout.Stem, Qt::black);
}

bool Save(const QImage& image, const QString& path)
{
    if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        return true;
    std::cerr << "make-icons: cannot write " << path.toStdString() << '\n';
    return false;
}

QImage Transparent(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool WriteFrame(const QString& path, double angleDegrees)
{
    QImage image = Transparent(FrameSize);
    DrawDisc(image, angleDegrees);
    return Save(image, path);
}

bool WriteProgramIcon(const QString& path, const ProgramIconLayout& layout)
{
    QImage image = Transparent(layout.Size);
    DrawProgramIcon(image, layout);
    return Save(image, path);
}

} // namespace

int MakeIcons(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-icons OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool written = true;
    for (int frame = 0; frame < static_cast<int>(std::size(FrameAngles)); ++frame) {
        const QString path = folder + QStringLiteral("/frame%1.png").arg(frame);
        written = WriteFrame(path, FrameAngles[frame]) && written;
    }
    const QString iconFolder = folder + QStringLiteral("/icons");
    if (!QDir().mkpath(iconFolder)) {
        std::cerr << "make-icons: cannot make " << iconFolder.toStdString() << '\n';
        return 1;
    }
    for (const ProgramIconLayout& layout : ProgramIcons) {
        const QString path = iconFolder + QStringLiteral("/tessograph-%1.png").arg(layout.Size);
        written = WriteProgramIcon(path, layout) && written;
    }
    return written ? 0 : 1;
}

} // namespace tessograph

int main(int argc, char** argv)
{
    return tessograph::MakeIcons(argc, argv);
}
