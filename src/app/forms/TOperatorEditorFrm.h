#pragma once

#include "ui/forms/TADlgFrm.h"

class QLineEdit;
class QListWidget;

// "操作员属性": one operator's fields and rights. The passwords are never shown: empty
// fields leave an existing operator's password as it is; a new operator needs one.
class TOperatorEditorFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TOperatorEditorFrm(QWidget* parent = nullptr);

    // Empties every field for a new operator.
    void ClearForNew();
    // Shows an existing operator (the login name cannot change).
    void ShowOperator(const QString& loginId, const QString& name, const QString& contact, const QString& note,
                      const QString& rights);

    QString LoginId() const;
    QString Password() const;
    QString OperatorName() const;
    QString Contact() const;
    QString Note() const;
    // The checked rights in list order, as stored: ",9,,10,".
    QString Rights() const;

protected:
    bool CanClose() override;

private:
    bool m_isNew = true;
    QLineEdit* m_loginId;
    QLineEdit* m_name;
    QLineEdit* m_contact;
    QLineEdit* m_note;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QListWidget* m_rights;
};
