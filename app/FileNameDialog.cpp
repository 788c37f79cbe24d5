#include "FileNameDialog.h"

#include "ButtonWords.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

namespace tessograph {

namespace {

// Qt wants "description (pattern)" per entry; a "|" at the very end only closes the list.
QStringList QtNameFilters(const std::string& filter)
{
    const QStringList parts = Utf8ToQString(filter).split(QLatin1Char('|'));
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        nameFilters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return nameFilters;
}

} // namespace

FileNameDialog::FileNameDialog(FileDialog kind)
    : m_kind(kind)
{ }

FileNameDialog::~FileNameDialog() = default;

QFileDialog& FileNameDialog::Dialog()
{
    if (m_dialog)
        return *m_dialog;
    m_dialog = std::make_unique<QFileDialog>();
    // The pattern details would be a second copy of what the descriptions already say.
    m_dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
        | QFileDialog::HideNameFilterDetails);
    // Any name can be confirmed, also for opening: a missing file is the command's to report.
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setAcceptMode(
        m_kind == FileDialog::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    NameButtons(*m_dialog);
    return *m_dialog;
}

std::optional<std::string> FileNameDialog::Ask(const std::string& filter)
{
    QFileDialog& dialog = Dialog();
    dialog.setNameFilters(QtNameFilters(filter));
    // After the filters: choosing a filter in a save dialog rewrites the extension in the name
    // box, and the name last confirmed must show as it was.
    if (!m_fileName.isEmpty()) {
        dialog.selectFile(m_fileName);
    } else {
        // The installed program works in its own install folder, which holds no file of the
        // user's; nor does a folder visited before a Cancel count as a choice.
        dialog.setDirectory(QDir::homePath());
        // Qt can't be told to select no file, and a name typed before a Cancel must not show.
        if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameBox->clear();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    m_fileName = dialog.selectedFiles().value(0);
    const QByteArray path = QFile::encodeName(m_fileName);
    return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

} // namespace tessograph
