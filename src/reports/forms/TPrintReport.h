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
bool PrintReport(int group, const QList<TDataSet*>& dataSets, QWidget* parent = nullptr);

// Stores the group's default template for these data sets when the group has no template
// yet; returns the Id of the stored template, or 0 when there was one already.
int EnsureDefaultTemplate(int group, const QList<TDataSet*>& dataSets);

// Makes every list window's "打印" and every edit window's PrintById print through
// PrintReport: a list hands its rows as d0 and its criteria row as d1, a record its row.
void InstallReportPrinting();
