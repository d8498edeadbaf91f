/*
 * Connects report printing to the program's windows. TProjRep previews in the preview window and
 * designs in the report designer, saving through its own SaveToDatabase. PrintReport checks the
 * print right, stores a default template for a group that has none and runs the group's report
 * window modally. InstallReportPrinting routes the print hook to PrintReport.
 */
#include "reports/forms/TPrintReport.h"

#include "data/TEntitySet.h"
#include "reports/TReportGroups.h"
#include "reports/TTemplateXml.h"
#include "reports/forms/TReportDesignerFrm.h"
#include "reports/forms/TReportPreviewFrm.h"
#include "reports/forms/TReporterFrm.h"
#include "security/TOperator.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int kPrintRight = 10002;
constexpr int kDesignRight = 10003;

// Windows that stay on top would hide the designer: they are lowered while it is open.
class TStayOnTopLowered
{
public:
    // Changing a widget's window flags hides it in Qt, hence the show() after each change, here
    // and when the flag is restored.
    TStayOnTopLowered()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
                w->show();
                m_lowered.append(w);
            }
    }
    ~TStayOnTopLowered()
    {
        for (const QPointer<QWidget>& w : m_lowered)
            if (w) {
                w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                w->show();
            }
    }

private:
    // QPointer turns null for windows destroyed while the designer was open, and the destructor
    // skips those.
    QList<QPointer<QWidget>> m_lowered;
};

} // namespace

TProjRep::TProjRep(QWidget* parent) : m_parent(parent)
{
    m_report.SetProgramVariables();
}

void TProjRep::Preview(int id)
{
    // Nothing opens when the template cannot be loaded.
    if (!LoadTemplate(id))
        return;
    const TReportDocument doc = m_report.PrepareAndReport();
    TReportPreviewFrm preview(doc, m_parent);
    preview.exec();
}

bool TProjRep::Design(int id)
{
    // The designer starts from the stored bytes whatever LoadTemplate returned; the lowered
    // windows come back when Design returns, which is true only when the template was saved.
    LoadTemplate(id);
    QByteArray xml = TemplateBytes(id);
    TStayOnTopLowered lowered;
    return DesignReportTemplate(
        xml, m_dataSets, [this](const QByteArray& bytes) { return SaveToDatabase(bytes); }, m_parent);
}

int EnsureDefaultTemplate(int group, const QList<TDataSet*>& dataSets, const QList<TGridColumn>& columns)
{
    // Zero also when there are no data sets to build a default from.
    if (dataSets.isEmpty() || TRep::GroupHasTemplate(group))
        return 0;
    QList<const TDataSet*> sets;
    for (TDataSet* set : dataSets)
        sets.append(set);
    return TRep::AddTemplate(ReportGroupOf(group).Name, group,
                             TTemplateXml::Save(DefaultTemplate(group, sets, columns)));
}

bool PrintReport(int group, const QList<TDataSet*>& dataSets, QWidget* parent, const QList<TGridColumn>& columns)
{
    if (!CurrentOperator().CheckRight(kPrintRight, false))
        return false;
    // The result is not used; data sets and columns reach the report before the group is chosen
    // and the window runs.
    EnsureDefaultTemplate(group, dataSets, columns);
    TProjRep report(parent);
    TReporterFrm window(report, CurrentOperator().HasRight(kDesignRight), parent);
    report.AddDataSets(dataSets);
    report.SetColumns(columns);
    window.SetGroup(group);
    window.exec();
    return true;
}

void InstallReportPrinting()
{
    SetPrintHook([](int group, const QList<TDataSet*>& dataSets, const QList<TGridColumn>& columns) {
        // The window active at print time becomes the parent; the print result is not used.
        PrintReport(group, dataSets, QApplication::activeWindow(), columns);
    });
}
