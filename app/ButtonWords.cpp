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
    QDialogButtonBox::StandardButton Button;
    const char* Word;
} Words[] = {
    { QDialogButtonBox::Ok, "OK" },
    { QDialogButtonBox::Cancel, CancelWord },
    { QDialogButtonBox::Yes, "&Yes" },
    { QDialogButtonBox::No, "&No" },
};

void Name(QAbstractButton& button, QDialogButtonBox::StandardButton which)
{
    for (const auto& named : Words) {
        if (named.Button == which)
            button.setText(QString::fromLatin1(named.Word));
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
