#pragma once

#include "ui/forms/TaFrm.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A modal OK/Cancel/Help dialog. Subclasses put their fields into ClientArea() and check
// them in CanClose: a failed check shows a message, focuses the field and keeps the dialog
// open.
class TADlgFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TADlgFrm(QWidget* parent = nullptr);

    QWidget* ClientArea() const { return m_client; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }

    void accept() override;

protected:
    // Called when OK is pressed; false keeps the dialog open.
    virtual bool CanClose() { return true; }
    // A named text box in the client area; a password box hides what is typed.
    QLineEdit* NewLineEdit(const char* objectName, bool password = false) const;
    // Shows why the typed password is refused, empties it and its confirmation and puts the
    // cursor back into it; false, for CanClose to return.
    static bool RefusePassword(QLineEdit* password, QLineEdit* confirm, const QString& why);

private:
    QWidget* m_client;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
};
