#include "QtDialogs.h"

#include "ButtonWords.h"
#include "FolderDialog.h"
#include "FontDialog.h"
#include "SingleLineValidator.h"
#include "TextCodec.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace tessograph {

namespace {

// A box of our own rather than QMessageBox, which wraps at 500 pixels on wide screens: the
// program's boxes wrap at half the screen's width.
void ShowBox(const std::string& text, std::optional<QStyle::StandardPixmap> icon)
{
    QDialog box;
    box.setWindowTitle(QStringLiteral("Tessograph"));
    auto* layout = new QGridLayout(&box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (icon) {
        auto* iconLabel = new QLabel(&box);
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        iconLabel->setPixmap(box.style()->standardIcon(*icon, nullptr, &box).pixmap(size));
        iconLabel->setAlignment(Qt::AlignTop);
        layout->addWidget(iconLabel, 0, 0);
    }

    QString lines = Utf8ToQString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* label = new QLabel(lines, &box);
    label->setTextFormat(Qt::PlainText);
    const int wrapWidth = box.screen()->geometry().width() / 2;
    const QFontMetrics metrics(label->font());
    const QStringList split = lines.split(QLatin1Char('\n'));
    const bool wraps = std::any_of(split.begin(), split.end(),
        [&](const QString& line) { return metrics.horizontalAdvance(line) > wrapWidth; });
    if (wraps) {
        label->setWordWrap(true);
        label->setFixedWidth(wrapWidth);
    }
    layout->addWidget(label, 0, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    NameButtons(*buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->setCenterButtons(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons, 1, 0, 1, 2);

    // Escape rejects the box, which closes it as OK does; nothing it returns is used.
    box.exec();
}

} // namespace

void QtDialogs::ShowMessage(const std::string& text)
{
    ShowBox(text, std::nullopt);
}

void QtDialogs::ShowError(const std::string& text)
{
    ShowBox(text, QStyle::SP_MessageBoxCritical);
}

std::optional<std::string> QtDialogs::AskText(const std::string& caption, const std::string& prompt)
{
    QDialog dialog;
    dialog.setWindowTitle(Utf8ToQString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(Utf8ToQString(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(255);
    // Pasted text keeps its first line only, so no value the prompt gives holds a line break.
    edit->setValidator(new SingleLineValidator(edit));
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(edit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    NameButtons(*buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text().toStdString();
}

// The stock box will do here: its one question is short, so its own wrapping never shows.
bool QtDialogs::Confirm(const std::string& question)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
        Utf8ToQString(question), QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    NameButtons(box);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box both choose No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::AskFileName(FileDialog dialog, const std::string& filter)
{
    return (dialog == FileDialog::Open ? OpenDialog1 : SaveDialog1).Ask(filter);
}

std::optional<FontChoice> QtDialogs::AskFont(const FontChoice& font)
{
    FontDialog dialog(font);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

std::optional<Pixel> QtDialogs::AskColour(Pixel colour)
{
    return ColorDialog1.Ask(colour);
}

std::optional<std::string> QtDialogs::AskFolder(
    const std::string& prompt, const std::string& preselected)
{
    FolderDialog dialog(
        Utf8ToQString(prompt), QFile::decodeName(QByteArray::fromStdString(preselected)));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QFile::encodeName(dialog.ChosenFolder()).toStdString();
}

} // namespace tessograph
