#pragma once

#include "reports/TRep.h"

#include <QList>

class QWidget;
class TDataSet;

// A report with the program's variables (u_Company, u_Tel, u_Fax, u_Address, u_Zip from the
// company profile, u_Operator from the operator logged in) whose preview and design open
// the preview window and the report designer.
class TProjRep : public TRep
{
public:
    explicit TProjRep(QWidget* parent = nullptr);

    void Preview(int id) override;
    bool Design(int id) override;

private:
    QWidget* m_parent;
};

// Prints data sets (d0, d1, ... in order) through the templates of a report group: right
// 10002, then the report window of the group, modal; designing there needs right 10003.
// A group without any template first gets its default template stored, so that printing
// works before anyone designs. False when the operator may not print.
// `columns` are the printing list's grid columns, from which a list's default is built.
bool PrintReport(int group, const QList<TDataSet*>& dataSets, QWidget* parent = nullptr,
                 const QList<TGridColumn>& columns = {});

// Stores the group's default template for these data sets when the group has no template
// yet; returns the Id of the stored template, or 0 when there was one already.
int EnsureDefaultTemplate(int group, const QList<TDataSet*>& dataSets, const QList<TGridColumn>& columns = {});

// Makes every list window's "打印" and every edit window's print go through PrintReport
// with the data sets they hand: a list its rows (d0), its criteria row (d1) and its grid's
// columns, a record its row, the profile card the employee with the photo and the images.
void InstallReportPrinting();
