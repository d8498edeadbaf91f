#pragma once

#include "ui/forms/TADlgFrm.h"

class QLineEdit;
class QPlainTextEdit;
class TCompany;

// "公司信息": the company profile's seven fields.
class TCompanyInfoFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TCompanyInfoFrm(QWidget* parent = nullptr);

    void LoadFrom(const TCompany& company);
    void StoreInto(TCompany& company) const;

    // Shows the dialog on the profile; OK saves it (a failed save is shown, the stored values
    // come back into the profile and the dialog opens again with what was typed). Read-only:
    // OK is disabled. True when the profile was saved.
    static bool EditProfile(TCompany& company, bool readOnly, QWidget* parent = nullptr);

private:
    QLineEdit* m_name;
    QLineEdit* m_manager;
    QLineEdit* m_tel;
    QLineEdit* m_fax;
    QLineEdit* m_address;
    QLineEdit* m_zip;
    QPlainTextEdit* m_profile;
};
