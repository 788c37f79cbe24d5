#pragma once

#include "Dialogs.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

class QFileDialog;

namespace tessograph {

// One of the window's two file dialogs, kept for the whole run: Qt's own dialog rather than the
// desktop's, which could neither be told to skip its overwrite question nor to show the
// program's filter texts as given. It shows pre-filled the full path last confirmed in it,
// whichever command asked, and opens in the user's home folder until a path is confirmed.
class FileNameDialog
{
public:
    explicit FileNameDialog(FileDialog kind);
    ~FileNameDialog();

    // filter is "description|pattern|..." in UTF-8. Gives the confirmed path as the file
    // system spells it; Cancel gives nothing and keeps the remembered path.
    std::optional<std::string> Ask(const std::string& filter);

private:
    QFileDialog& Dialog();

    FileDialog m_kind;
    // Made at the first Ask: the window's start would otherwise wait for it.
    std::unique_ptr<QFileDialog> m_dialog;
    QString m_fileName;
};

} // namespace tessograph
