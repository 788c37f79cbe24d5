#include "ColourDialog.h"

#include "ButtonWords.h"
#include "QtValues.h"

#include <QColorDialog>
#include <QDialogButtonBox>

namespace tessograph {

ColourDialog::ColourDialog()
{
    m_customColours.fill(qRgb(0xFF, 0xFF, 0xFF));
}

std::optional<Pixel> ColourDialog::Ask(Pixel colour)
{
    // Qt holds one set of custom colours for the whole process, filled from its settings, so
    // the run's own set is put in before each use and taken back only after OK.
    for (std::size_t i = 0; i < m_customColours.size(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), QColor::fromRgb(m_customColours[i]));

    QColorDialog dialog(ToQColor(colour));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Its OK and Cancel are the standard buttons of its one row of buttons.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        NameButtons(*buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    for (std::size_t i = 0; i < m_customColours.size(); ++i)
        m_customColours[i] = QColorDialog::customColor(static_cast<int>(i)).rgb();
    return ToPixel(dialog.selectedColor());
}

} // namespace tessograph
