#pragma once

#include "contracts/TCertificateSet.h"
#include "contracts/TCertificateWhere.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "personnel/forms/TPersonPage.h"

class QPushButton;
class TqmGridcx;

// The profile editor's page "证照资料": the certificates of the employee shown, with 添加,
// 修改, 删除 and 查询 (the certificate library).
class TEmpCertificateFra : public TPersonPage
{
    Q_OBJECT
public:
    explicit TEmpCertificateFra(QWidget* parent = nullptr);

    // Shows that employee's certificates; the same employee again is not searched again.
    void LoadForEmployee(const REmployee& employee, const REmpjoin& employment) override;

    TCertificateSet& Set() { return m_set; }
    TqmGridcx* Grid() const { return m_grid; }

    void AddCertificate();
    void EditCertificateRow();
    void DeleteCertificate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TCertificateWhere m_where;
    TCertificateSet m_set;
    REmployee m_employee;
    REmpjoin m_employment;
    TqmGridcx* m_grid;
    QWidget* m_buttons;
};
