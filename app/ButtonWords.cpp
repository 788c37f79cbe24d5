#include "ButtonWords.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>

namespace tessograph {

namespace {

constexpr char CancelWord[] = "Cancel";

constexpr struct
{
    QDialogButtonBox::StandardButton button;
    const char* word;
} Words[] = {
    { QDialogButtonBox::Ok, "OK" },
    { QDialogButtonBox::Cancel, CancelWord },
    { QDialogButtonBox::Yes, "&Yes" },
    { QDialogButtonBox::No, "&No" },
};

void Name(QAbstractButton& button, QDialogButtonBox::StandardButton which)
{
    for (const auto& named : Words) {
        if (named.button == which)
            button.setText(QString::fromLatin1(named.word));
    }
}

} // namespace

void NameButtons(QDialogButtonBox& buttons)
{
    for (QAbstractButton* button : buttons.buttons())
        Name(*button, buttons.standardButton(button));
}

void NameButtons(QMessageBox& box)
{
    // A message box numbers its standard buttons as a button box does.
    for (QAbstractButton* button : box.buttons())
        Name(*button, QDialogButtonBox::StandardButton(box.standardButton(button)));
}

void NameButtons(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::Accept,
        dialog.acceptMode() == QFileDialog::AcceptOpen ? QStringLiteral("&Open")
                                                       : QStringLiteral("&Save"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromLatin1(CancelWord));
}

} // namespace tessograph
