#include "FontDialog.h"

#include "ButtonWords.h"
#include "QtValues.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessograph {

namespace {

struct NamedColour
{
    const char* Name;
    Pixel Colour;
};

// The sixteen colours a text-colour list offers.
constexpr NamedColour TextColours[] = {
    { "Black", OpaquePixel(0x00, 0x00, 0x00) },
    { "Maroon", OpaquePixel(0x80, 0x00, 0x00) },
    { "Green", OpaquePixel(0x00, 0x80, 0x00) },
    { "Olive", OpaquePixel(0x80, 0x80, 0x00) },
    { "Navy", OpaquePixel(0x00, 0x00, 0x80) },
    { "Purple", OpaquePixel(0x80, 0x00, 0x80) },
    { "Teal", OpaquePixel(0x00, 0x80, 0x80) },
    { "Gray", OpaquePixel(0x80, 0x80, 0x80) },
    { "Silver", OpaquePixel(0xC0, 0xC0, 0xC0) },
    { "Red", OpaquePixel(0xFF, 0x00, 0x00) },
    { "Lime", OpaquePixel(0x00, 0xFF, 0x00) },
    { "Yellow", OpaquePixel(0xFF, 0xFF, 0x00) },
    { "Blue", OpaquePixel(0x00, 0x00, 0xFF) },
    { "Fuchsia", OpaquePixel(0xFF, 0x00, 0xFF) },
    { "Aqua", OpaquePixel(0x00, 0xFF, 0xFF) },
    { "White", OpaquePixel(0xFF, 0xFF, 0xFF) },
};

void AddColour(QComboBox& list, const QString& name, Pixel colour)
{
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(colour));
    list.addItem(QIcon(swatch), name, QVariant::fromValue(colour));
}

} // namespace

FontDialog::FontDialog(const FontChoice& font, QWidget* parent)
    : QDialog(parent)
    , m_given(font)
    , m_fonts(new QFontDialog(this))
    , m_colours(new QComboBox(this))
{
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    setWindowTitle(m_fonts->windowTitle());
    // Enter in its lists accepts the font dialog itself, and Escape rejects it.
    connect(m_fonts, &QDialog::accepted, this, &QDialog::accept);
    connect(m_fonts, &QDialog::rejected, this, &QDialog::reject);

    QFont opening = ToQFont(font);
    // The lists hold the desktop's faces and their styles under the names the font files give
    // them ("Book" rather than "Normal"): they are opened with the face and style that the text
    // area would show for this font.
    const QFontInfo matched(opening);
    opening.setFamily(matched.family());
    opening.setStyleName(matched.styleName());
    m_givenPointSize = std::max(1, qRound(font.PixelSize * 72.0 / logicalDpiY()));
    opening.setPointSize(m_givenPointSize);
    m_fonts->setCurrentFont(opening);
    m_givenFamilyShown = m_fonts->currentFont().family();

    for (const NamedColour& named : TextColours)
        AddColour(*m_colours, QString::fromLatin1(named.Name), named.Colour);
    const Pixel shown = font.Colour ? *font.Colour : ToPixel(palette().color(QPalette::Text));
    m_givenColourRow = m_colours->findData(QVariant::fromValue(shown));
    if (m_givenColourRow < 0) {
        AddColour(*m_colours, QStringLiteral("Custom"), shown);
        m_givenColourRow = m_colours->count() - 1;
    }
    m_colours->setCurrentIndex(m_givenColourRow);

    auto* colourLabel = new QLabel(QStringLiteral("&Color"), this);
    colourLabel->setBuddy(m_colours);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colours);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    NameButtons(*buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

FontChoice FontDialog::Chosen() const
{
    const QFont shown = m_fonts->currentFont();
    FontChoice chosen = m_given;
    if (shown.family() != m_givenFamilyShown)
        chosen.Family = shown.family().toStdString();
    // Pixels the given size had stay, as not every pixel size is a whole number of points.
    if (shown.pointSize() != m_givenPointSize)
        chosen.PixelSize = std::max(1, qRound(shown.pointSize() * logicalDpiY() / 72.0));
    chosen.Bold = shown.weight() > QFont::Normal;
    chosen.Italic = shown.style() != QFont::StyleNormal;
    chosen.Underline = shown.underline();
    chosen.Strikeout = shown.strikeOut();
    if (m_colours->currentIndex() != m_givenColourRow)
        chosen.Colour = m_colours->currentData().value<Pixel>();
    return chosen;
}

} // namespace tessograph
