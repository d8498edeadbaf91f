/*
 * Builds a folder picker dialog. A file-system model that lists only folders and drives feeds a
 * tree showing a single column, and the label below the tree mirrors the current tree item's path
 * with native separators. The constructor first sets the label to the given path and then selects
 * that path in the tree, but only when it names an existing folder. PickDirectory runs the dialog
 * modally and returns the label's text on accept, otherwise the path it was given.
 */
#include "ui/forms/TDirPickerFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TPlainIconProvider.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

TDirPickerFrm::TDirPickerFrm(const QString& path, QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("DirPickerFrm"));
    setWindowTitle(QStringLiteral("选择目录"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("请选择备份目录"), ClientArea()));
    m_model = new QFileSystemModel(this);
    // Folders only, and icons that never open a file (the database's locks stay).
    m_icons = std::make_unique<TPlainIconProvider>();
    m_model->setIconProvider(m_icons.get());
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(ClientArea());
    m_tree->setObjectName(QStringLiteral("DirectoryTree1"));
    m_tree->setModel(m_model);
    // Only the name column stays visible; every later column the model offers is hidden, and the
    // header is hidden with them.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    layout->addWidget(m_tree, 1);
    m_path = new QLabel(ClientArea());
    m_path->setObjectName(QStringLiteral("lblPath1"));
    layout->addWidget(m_path);
    ConnectGuarded(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex& current) {
                       if (current.isValid())
                           m_path->setText(QDir::toNativeSeparators(m_model->filePath(current)));
                   });
    // The label starts as the given text even when Select finds no folder for it, so Path returns
    // the caller's text unchanged until the user moves to a tree item.
    m_path->setText(QDir::toNativeSeparators(path));
    Select(path);
    resize(360, 400);
}

// m_icons is a member destroyed only after this body runs, so deleting the model here, ahead of
// the dialog's child cleanup, keeps its icon provider alive while the model goes.
TDirPickerFrm::~TDirPickerFrm()
{
    delete m_model; // before the icon provider it uses
}

void TDirPickerFrm::Select(const QString& path)
{
    // A path that is no folder leaves the tree as it is.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    // The model's index lookup is given a cleaned path with forward slashes; for example
    // "C:\Backup\" becomes "C:/Backup".
    const QModelIndex index = m_model->index(QDir::cleanPath(QDir::fromNativeSeparators(path)));
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

QString TDirPickerFrm::Path() const
{
    return m_path->text();
}

QString TDirPickerFrm::PickDirectory(const QString& path, QWidget* parent)
{
    TDirPickerFrm dialog(path, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Path() : path;
}
