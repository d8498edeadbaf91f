#include "support/forms/TGadgetListFrm.h"

#include <QLineEdit>

TGadgetListFrm::TGadgetListFrm(int reportGroup)
    : TListFrm({QStringLiteral("物品记录"), QStringLiteral("GadgetListFrm"), 99, reportGroup, 10}, m_set, m_where)
{
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("edtFindName1"));
    connect(name, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_where.SetValue(QStringLiteral("Name"), t); });
    AddCriterion(QStringLiteral("名称"), name);
    Start();
}
