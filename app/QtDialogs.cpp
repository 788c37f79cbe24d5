#include "QtDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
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

    QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

} // namespace tessograph
