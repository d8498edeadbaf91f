#pragma once

#include "ui/forms/TAInfoDlgFrm.h"

#include <memory>

class QListWidget;
class QPushButton;
class TOperatorEditorFrm;
class TOperatorSet;

// "操作员及权限": the operators (never "sa") with properties, add and delete.
class TOperatorsFrm : public TAInfoDlgFrm
{
    Q_OBJECT
public:
    explicit TOperatorsFrm(QWidget* parent = nullptr);
    ~TOperatorsFrm() override;

    void ShowProperties();
    void AddOperator();
    void DeleteOperator();
    TOperatorEditorFrm* Editor() const { return m_editor; }

private:
    void UpdateButtons();
    QString SelectedLogin() const;

    std::unique_ptr<TOperatorSet> m_set;
    TOperatorEditorFrm* m_editor;
    QListWidget* m_list;
    QPushButton* m_properties;
    QPushButton* m_add;
    QPushButton* m_delete;
};
