#pragma once

#include "ui/forms/TADlgFrm.h"

#include <memory>

class QFileSystemModel;
class QLabel;
class QTreeView;
class TPlainIconProvider;

// "选择目录": a folder tree with the chosen folder's path shown above the buttons.
class TDirPickerFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TDirPickerFrm(const QString& path, QWidget* parent = nullptr);
    ~TDirPickerFrm() override;

    QString Path() const;
    // The chosen folder on OK, the given path on Cancel.
    static QString PickDirectory(const QString& path, QWidget* parent = nullptr);

private:
    void Select(const QString& path);

    std::unique_ptr<TPlainIconProvider> m_icons;
    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLabel* m_path;
};
