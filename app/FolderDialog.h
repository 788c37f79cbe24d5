#pragma once

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace tessograph {

// A prompt above a tree of folders that begins at the file system's root; only a folder can be
// accepted.
class FolderDialog : public QDialog
{
public:
    // An empty preselected selects nothing.
    FolderDialog(const QString& prompt, const QString& preselected, QWidget* parent = nullptr);

    // The full path of the folder selected: no trailing "/" but for the root itself.
    QString ChosenFolder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFileSystemModel* m_folders;
    QTreeView* m_tree;
    QPushButton* m_ok;
    bool m_showingPreselected = false;
};

} // namespace tessograph
