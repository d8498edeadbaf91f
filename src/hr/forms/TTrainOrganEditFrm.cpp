#include "hr/forms/TTrainOrganEditFrm.h"

#include "data/TMessages.h"
#include "hr/TTrainOrganSet.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The single-line boxes after the kind, in the record's order.
QString* Texts(RTrainOrgan& r, int i)
{
    QString* texts[] = {&r.Organization, &r.Tel,     &r.Fax,        &r.Website,
                        &r.Addr,         &r.Linkman, &r.LinkmanTel, &r.LinkmanEmail};
    return texts[i];
}

} // namespace

TTrainOrganEditFrm::TTrainOrganEditFrm(const RTrainOrgan& record, SaveCallback onSave, QWidget* parent)
    : TaFrm(parent), m_record(record), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("TrainOrganEditFrm"));
    setWindowTitle(QStringLiteral("培训机构"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    TFormGrid grid(fields, 1, QStringLiteral("TrainOrgans"));
    // Tab follows the record's order; the kind is shown second.
    const char* names[] = {"edtOrganization1", "edtTel1",     "edtFax1",        "edtWebsite1",
                           "edtAddr1",         "edtLinkman1", "edtLinkmanTel1", "edtLinkmanEmail1"};
    const char* columns[] = {"Organization", "Tel", "Fax", "Website", "Addr", "Linkman", "LinkmanTel", "LinkmanEmail"};
    for (int i = 0; i < 8; ++i) {
        m_texts[i] = grid.Text(names[i], columns[i]);
        m_texts[i]->setText(*Texts(m_record, i));
    }
    m_type = grid.Choice("cbOrgantype1", TTrainOrganSet::OrganTypes(), "Organtype");
    m_type->setCurrentText(m_record.Organtype);
    m_notes = grid.Memo("memNotes1");
    m_notes->setPlainText(m_record.Notes);
    const QStringList labels{"机构名称", "电话号码", "传真号码",   "机构网站",
                             "机构地址", "联系人",   "联系人电话", "联系人电邮"};
    grid.Add(labels[0], m_texts[0]);
    grid.Add(QStringLiteral("机构类型"), m_type);
    for (int i = 1; i < 8; ++i)
        grid.Add(labels[i], m_texts[i]);
    grid.Add(QStringLiteral("备注"), m_notes, true);
    layout->addWidget(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QList<QPushButton*> row = AddButtonRow(buttons, this,
                                                 {{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                                                  {QStringLiteral("取消"), QStringLiteral("btnCancel1")}});
    layout->addLayout(buttons);
    ConnectGuarded(row[0], &QPushButton::clicked, this, [this] { Confirm(); });
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 460);
}

void TTrainOrganEditFrm::Confirm()
{
    if (m_texts[0]->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("机构名称必须填写"));
        m_texts[0]->setFocus();
        return;
    }
    if (!m_onSave)
        return;
    RTrainOrgan edited = m_record;
    for (int i = 0; i < 8; ++i)
        *Texts(edited, i) = m_texts[i]->text();
    edited.Organtype = m_type->currentText();
    edited.Notes = m_notes->toPlainText();
    if (!m_onSave(edited))
        return;
    m_record = edited;
    accept();
}

bool EditOrgan(RTrainOrgan& record, TTrainOrganEditFrm::SaveCallback onSave, QWidget* parent)
{
    CurrentOperator().CheckRight(33);
    return EditInDialog<TTrainOrganEditFrm>(record, std::move(onSave), parent);
}
