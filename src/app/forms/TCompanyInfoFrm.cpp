/*
 * Edits the company profile in a dialog. LoadFrom copies a TCompany into six line edits and one
 * plain-text edit, and StoreInto copies them back. EditProfile runs the show, save and retry loop
 * around those two.
 */
#include "app/forms/TCompanyInfoFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "settings/TCompany.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TCompanyInfoFrm::TCompanyInfoFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(16, 16, 16, 8);
    m_name = NewLineEdit("edtCompanyName1");
    m_manager = NewLineEdit("edtManager1");
    m_tel = NewLineEdit("edtTel1");
    m_fax = NewLineEdit("edtFax1");
    m_address = NewLineEdit("edtAddress1");
    m_zip = NewLineEdit("edtZip1");
    m_profile = new QPlainTextEdit(ClientArea());
    m_profile->setObjectName(QStringLiteral("memProfile1"));
    form->addRow(QStringLiteral("企业名称"), m_name);
    form->addRow(QStringLiteral("负责人"), m_manager);
    form->addRow(QStringLiteral("联系电话"), m_tel);
    form->addRow(QStringLiteral("传真号码"), m_fax);
    form->addRow(QStringLiteral("地址"), m_address);
    form->addRow(QStringLiteral("邮编"), m_zip);
    form->addRow(QStringLiteral("公司简介"), m_profile);
    resize(460, 400);
}

void TCompanyInfoFrm::LoadFrom(const TCompany& c)
{
    m_name->setText(c.CompanyName);
    m_manager->setText(c.Manager);
    m_tel->setText(c.Tel);
    m_fax->setText(c.Fax);
    m_address->setText(c.Address);
    m_zip->setText(c.Zip);
    m_profile->setPlainText(c.Profile);
}

void TCompanyInfoFrm::StoreInto(TCompany& c) const
{
    // Single-line fields are trimmed on the way back, so " abc " is stored as "abc"; the
    // multi-line profile is kept exactly as typed.
    c.CompanyName = m_name->text().trimmed();
    c.Manager = m_manager->text().trimmed();
    c.Tel = m_tel->text().trimmed();
    c.Fax = m_fax->text().trimmed();
    c.Address = m_address->text().trimmed();
    c.Zip = m_zip->text().trimmed();
    c.Profile = m_profile->toPlainText();
}

bool TCompanyInfoFrm::EditProfile(TCompany& company, bool readOnly, QWidget* parent)
{
    TCompanyInfoFrm dialog(parent);
    // With OK disabled, that button cannot accept the dialog; StoreInto and SaveProfile run only
    // after an accepted exec.
    dialog.OkButton()->setEnabled(!readOnly);
    dialog.LoadFrom(company);
    // Each pass of the loop is one showing; the same dialog object keeps its edits between passes,
    // so a retry reopens with the typed text.
    while (dialog.exec() == QDialog::Accepted) {
        dialog.StoreInto(company);
        try {
            company.SaveProfile();
            return true;
        } catch (const TQmError& e) {
            ShowError(e);
            // Reloading puts the stored values back into company, so a caller that gets false
            // after a later cancel does not hold the rejected input.
            company.LoadProfile();
        }
    }
    return false;
}
