#include "FolderDialog.h"

#include "ButtonWords.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace tessograph {

FolderDialog::FolderDialog(const QString& prompt, const QString& preselected, QWidget* parent)
    : QDialog(parent)
    , m_folders(new QFileSystemModel(this))
    , m_tree(new QTreeView(this))
{
    // Qt's own wording for a folder choice, as the title is the toolkit's and not the program's.
    setWindowTitle(QFileDialog::tr("Find Directory"));

    auto* label = new QLabel(prompt, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    // Hidden folders too, or a glyph set installed under a dot folder could not be chosen.
    m_folders->setFilter(QDir::Dirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QString());
    m_tree->setModel(m_folders);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_tree->hideColumn(column);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    NameButtons(*buttons);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK follows the selection, not the current row: a tree that takes the focus makes its first
    // row current without selecting it, and that row is no choice of the user's.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { m_ok->setEnabled(m_tree->selectionModel()->hasSelection()); });

    if (!preselected.isEmpty()) {
        const QModelIndex folder = m_folders->index(preselected);
        m_tree->setCurrentIndex(folder);
        m_tree->scrollTo(folder);
        // The tree fills in and sorts itself as folders are read, which moves the selected one
        // out of sight; it is brought back until the user takes the tree in hand.
        m_showingPreselected = true;
        const auto showPreselected = [this] {
            if (m_showingPreselected)
                m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
        };
        connect(m_folders, &QFileSystemModel::directoryLoaded, this, showPreselected);
        connect(m_folders, &QFileSystemModel::layoutChanged, this, showPreselected);
        for (QObject* part :
            { static_cast<QObject*>(m_tree), static_cast<QObject*>(m_tree->viewport()),
                static_cast<QObject*>(m_tree->verticalScrollBar()) })
            part->installEventFilter(this);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(360, 420);
}

bool FolderDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_showingPreselected = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QString FolderDialog::ChosenFolder() const
{
    return m_folders->filePath(m_tree->selectionModel()->selectedIndexes().value(0));
}

} // namespace tessograph
