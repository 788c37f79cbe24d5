#pragma once

#include "FontChoice.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

namespace tessograph {

// Qt's font dialog with a text-colour list below it, as Qt's own has none. The lists open with
// the given font; sizes are shown in points and given back in pixels.
class FontDialog : public QDialog
{
public:
    explicit FontDialog(const FontChoice& font, QWidget* parent = nullptr);

    // What the lists show, with the given font's colour unless another colour was picked, and
    // its family name unless another face was picked: a family the desktop lacks is shown as
    // its substitute, but keeps the name it was given.
    FontChoice Chosen() const;

private:
    FontChoice m_given;
    QFontDialog* m_fonts;
    QComboBox* m_colours;
    QString m_givenFamilyShown;
    int m_givenPointSize;
    int m_givenColourRow;
};

} // namespace tessograph
