#pragma once

#include "ui/forms/TAInfoDlgFrm.h"

class QListWidget;

// "工具菜单设置": the Tools menu entries with buttons to create, edit and delete them.
class TToolsFrm : public TAInfoDlgFrm
{
    Q_OBJECT
public:
    explicit TToolsFrm(QWidget* parent = nullptr);

private:
    void FillList();
    // The key of the selected entry; without a selection says so and stops the operation.
    int SelectedId() const;
    void NewLink();
    void EditLink();
    void DeleteLink();

    QListWidget* m_list;
};
