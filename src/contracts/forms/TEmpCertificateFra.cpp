/*
 * Builds the profile page listing one employee's certificates: a grid over m_set's query beside a
 * column of buttons. Row activation and a popup menu repeat 修改, 新建 and 删除. LoadForEmployee opens
 * m_set for the employee given, and the add, edit and delete handlers work on that set. Each
 * handler does nothing while there is no employee or no row. The grid and the buttons are placed
 * by hand in resizeEvent, not by a layout.
 */
#include "contracts/forms/TEmpCertificateFra.h"

#include "contracts/forms/TCertificateEditFrm.h"
#include "contracts/forms/TCertificateListFrm.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QDate>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 75;
}

TEmpCertificateFra::TEmpCertificateFra(QWidget* parent) : TPersonPage(parent)
{
    setObjectName(QStringLiteral("EmpCertificateFra"));
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(26);
    m_grid->SetDataSet(&m_set.Query());
    Guarded([this] { m_grid->LoadLayout(26); });
    m_buttons = new QWidget(this);
    auto* column = new QVBoxLayout(m_buttons);
    column->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, column](const QString& caption, const char* name, auto handler) {
        auto* b = new QPushButton(caption, m_buttons);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(kButtonWidth);
        column->addWidget(b);
        ConnectGuarded(b, &QPushButton::clicked, this, handler);
    };
    button(QStringLiteral("添加"), "btnAdd1", [this] { AddCertificate(); });
    button(QStringLiteral("修改"), "btnEdit1", [this] { EditCertificateRow(); });
    button(QStringLiteral("删除"), "btnDelete1", [this] { DeleteCertificate(); });
    button(QStringLiteral("查询"), "btnQuery1", [] { ShowModuleWindow<TCertificateListFrm>(); });
    column->addStretch(1);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, [this] { EditCertificateRow(); });
    TqmPopupMenu* popup = m_grid->PopupMenuQm();
    popup->InsertSeparator(0);
    popup->AddMenuItem(QStringLiteral("修改"), true, [this] { EditCertificateRow(); });
    popup->AddMenuItem(QStringLiteral("新建"), true, [this] { AddCertificate(); });
    popup->InsertSeparator();
    popup->AddMenuItem(QStringLiteral("删除..."), false, [this] { DeleteCertificate(); });
}

void TEmpCertificateFra::LoadForEmployee(const REmployee& employee, const REmpjoin& employment)
{
    // The employment is stored even for the same employee, because new certificates take its file
    // number. Only a different employee or a closed set reopens the query.
    m_employment = employment;
    if (employee.Id == m_employee.Id && m_set.Active())
        return;
    m_employee = employee;
    m_where.SetValue(QStringLiteral("EmpId"), employee.Id);
    m_set.Open(&m_where);
}

void TEmpCertificateFra::AddCertificate()
{
    // With no employee shown there is nobody to add a certificate for.
    if (m_employee.Id <= 0)
        return;
    RCertificate record;
    record.EmpId = m_employee.Id;
    record.EmpName = m_employee.Name;
    record.EmpCode = m_employment.Code;
    record.ValidateFrom = QDate::currentDate();
    record.ValidateTo = QDate::currentDate();
    EditCertificate(
        record, [this](RCertificate& r) { return m_set.SaveCertificate(r); }, this);
}

void TEmpCertificateFra::EditCertificateRow()
{
    // Nothing to edit on a closed or empty set.
    if (!m_set.Active() || m_set.DataSet().IsEmpty())
        return;
    RCertificate record;
    // The current row is read into the record for the dialog, which saves back through the same
    // set.
    m_set.ReadWithVersion(record);
    EditCertificate(
        record, [this](RCertificate& r) { return m_set.SaveCertificate(r); }, this);
}

void TEmpCertificateFra::DeleteCertificate()
{
    if (!m_set.Active() || m_set.DataSet().IsEmpty())
        return;
    CurrentOperator().CheckRight(42);
    if (!ConfirmDelete(QString()))
        return;
    // A delete that fails is reported as the row having been removed by another user already.
    if (!m_set.Delete(m_set.CurrentId()))
        ShowInfo(QStringLiteral("没有成功删除该记录, 它可能已被其他用户删除."));
}

void TEmpCertificateFra::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid takes the width left after the button column and 60 pixels of margin, never below
    // zero, and the buttons sit 30 pixels to its right. For example, a width of 600 gives a
    // 465-pixel grid and buttons from 495 to 570.
    const int gridWidth = qMax(0, width() - kButtonWidth - 60);
    m_grid->setGeometry(0, 0, gridWidth, height());
    m_buttons->setGeometry(gridWidth + 30, 0, kButtonWidth, height());
}
